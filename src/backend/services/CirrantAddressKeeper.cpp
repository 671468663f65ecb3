/*
 * Keeps a table of link URLs by key, merges new entries into it and stores it as JSON. The
 * constructor registers the module that asks for the links and then loads the stored table, so
 * addresses can be looked up before any reply. New data enters through SetAddressData, which saves
 * after each merge. Load and Save catch exceptions and log them, so a file problem does not reach
 * the caller.
 */
#include "backend/services/CirrantAddressKeeper.h"

#include <exception>
#include <filesystem>
#include <span>

#include "backend/core/CirrantDebug.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantJSON.h"
#include "backend/data/CirrantValue.h"
#include "backend/services/CirrantAddressKeeperModule.h"
#include "foundation/ResourceUtils.h"
#include "platform/services/FileSystem.h"

namespace town {

// The names stand in the order of AddressKeys, whose values index this array; a new kind needs
// both changed together.
CirrantAddressKeeper::CirrantAddressKeeper()
    : mKeyNames{"AK_AppleStoreReview", "AK_GoogleStoreReview", "AK_AmazonStoreReview",
                "AK_Facebook",         "AK_Twitter",           "AK_Homepage"},
      mCirrantKeys(std::make_shared<CirrantDictionary>()) {
    CirrantInternal::instance()->RegisterModule(std::make_shared<CirrantAddressKeeperModule>());
    Load();
}

const std::string& CirrantAddressKeeper::KeyName(AddressKeys key) const {
    // Review is 6 while the array ends at index 5, so it must be mapped before the lookup.
    if (key == AddressKeys::Review) key = AddressKeys::GoogleStoreReview;
    return mKeyNames[static_cast<size_t>(key)];
}

std::string CirrantAddressKeeper::Address(const std::string& key) const {
    if (key.empty()) return std::string();
    auto value = std::dynamic_pointer_cast<CirrantValue>(mCirrantKeys->objectWithKey(key));
    return CirrantValue::ToText(value).value_or("");
}

void CirrantAddressKeeper::SetAddressData(const std::shared_ptr<CirrantDictionary>& data) {
    if (!data) return;
    // A merge: keys that data lacks keep their stored URL. A null entry is stored as the empty
    // text, which Address then returns.
    for (int32_t i = 0; i < data->count(); ++i) {
        std::shared_ptr<CirrantObjectBase> value = data->objectAtIndex(i);
        mCirrantKeys->setValue(std::make_shared<CirrantValue>(value ? value->ToString() : ""),
                               data->allKeys()[i]);
    }
    Save();
}

void CirrantAddressKeeper::Load() {
    auto table = std::make_shared<CirrantDictionary>();
    try {
        std::optional<std::vector<uint8_t>> bytes = ResourceUtils::GetFileBytes(
            "CirrantAK", "Cirrant", "addr",
            ResourceUtils::FileSys_Persistant | ResourceUtils::FileSys_Resources);
        // A failed decode clears the table, so entries read before the fault are not kept.
        if (bytes &&
            !CirrantJSON::DecodeInto(
                std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
                *table))
            table->clear();
    } catch (const std::exception& e) {
        CirrantDebug::Log(std::string("CirrantAddressKeeper: ") + e.what(),
                          CirrantDebug::LogType::Error);
        table->clear();
    }
    // The member changes only here, once the local table is complete or cleared.
    mCirrantKeys = table->makeCopy();
}

bool CirrantAddressKeeper::Save() {
    bool saved = false;
    try {
        std::optional<std::string> path = ResourceUtils::GetWritePath(kFileName, "Cirrant", 1);
        if (path) {
            const std::string folder = std::filesystem::path(*path).parent_path().string();
            // The folder is created first; if that fails, the write is not tried.
            saved = platform::FileSystem::CreateDirectory(folder) &&
                    platform::FileSystem::WriteFileAtomic(*path, CirrantJSON::Write(*mCirrantKeys));
        }
        if (!saved)
            CirrantDebug::Log(std::string("CirrantAddressKeeper: cannot write ") + kFileName,
                              CirrantDebug::LogType::Error);
    } catch (const std::exception& e) {
        CirrantDebug::Log(std::string("CirrantAddressKeeper: ") + e.what(),
                          CirrantDebug::LogType::Error);
    }
    // Done after a failed write as well. The member now points to the copy, so a pointer copied
    // earlier from Table() does not see later merges.
    mCirrantKeys = mCirrantKeys->makeCopy();
    return saved;
}

}  // namespace town
