/*
 * Serves ids out of string members, where empty means unknown. Init empties them all,
 * SetPlatformUserData stores the platform user, and DeviceID and GenerateDeviceDictionary each
 * choose the first candidate that is filled.
 */
#include "backend/accounts/CirrantPlatformIOS.h"

#include <exception>

#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "platform/services/DeviceFacts.h"
#include "platform/services/UrlOpener.h"

namespace town {

void CirrantPlatformIOS::Init() {
    // The loop runs over pointers so that it clears the members themselves and not copies.
    for (std::string* id : {&mADID, &mUDID, &mIDFV, &mOdin1MD5, &mOdin1SH1, &mMacAddress,
                            &mPlatformUserID, &mPlatformUserAlias})
        id->clear();
}

bool CirrantPlatformIOS::PlatformAuthenticate(std::shared_ptr<CirrantContext> context) {
    (void)context;
    mPlatformUserID.clear();
    mPlatformUserAlias.clear();
    return false;
}

CirrantPlatform::Text CirrantPlatformIOS::DeviceID() {
    return mIDFV.empty() ? platform::DeviceFacts::UniqueId() : mIDFV;
}

std::shared_ptr<CirrantDictionary> CirrantPlatformIOS::GenerateDeviceDictionary() {
    auto data = std::make_shared<CirrantDictionary>();
    try {
        if (!mOdin1MD5.empty()) data->addValue(std::make_shared<CirrantValue>(mOdin1MD5), "odin1");
        if (!mUDID.empty()) data->addValue(std::make_shared<CirrantValue>(mUDID), "udid");
        // The order is mUDID, mOdin1MD5, then DeviceID(). With mUDID empty, mOdin1MD5 "ab" and
        // mIDFV "cd" the entry is "ab", although DeviceID() itself would answer "cd".
        Text deviceId = !mUDID.empty()       ? Text(mUDID)
                        : !mOdin1MD5.empty() ? Text(mOdin1MD5)
                                             : DeviceID();
        data->addValue(std::make_shared<CirrantValue>(deviceId), "deviceId");
        data->addValue(std::make_shared<CirrantValue>("ios"), "platform");
    } catch (const std::exception&) {
        // What was built goes out.
    }
    return data;
}

void CirrantPlatformIOS::SetPlatformUserData(const Text& userID, const Text& userAlias) {
    // A null becomes the empty text, so PlatformID and PlatformAlias give a value even when no
    // user is known.
    mPlatformUserID = userID.value_or("");
    mPlatformUserAlias = userAlias.value_or("");
}

bool CirrantPlatformIOS::OpenURL(const Text& url) {
    if (!url) return false;
    platform::UrlOpener::OpenURL(*url);
    return true;
}

}  // namespace town
