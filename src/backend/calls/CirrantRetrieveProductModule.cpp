/*
 * Requests the product list and turns the reply into purchasable objects, keeping a copy in
 * Products.dat for when a call fails. A reply passes through HandleDelegateCallback, which empties
 * the shared product map, has ReadProducts refill it, saves the data and then calls the delegate.
 * LoadCachedProductData takes the same path from the file without a request. ReadProducts only
 * adds to the map, so its callers clear it first.
 */
#include "backend/calls/CirrantRetrieveProductModule.h"

#include <exception>
#include <memory>
#include <vector>

#include "backend/calls/CirrantCallText.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantJSON.h"
#include "backend/transport/CirrantDelegateArray.h"
#include "foundation/Exception.h"
#include "foundation/ResourceUtils.h"
#include "foundation/Utf16.h"
#include "foundation/mtools/MBinaryReader.h"
#include "platform/services/FileSystem.h"
#include "platform/services/LogSink.h"

namespace town {

namespace {

using List = CirrantArray<CirrantObjectBase>;

// Passed to both the read and the write look-up of Products.dat, which have to agree on where the
// file is.
constexpr int32_t kPersistentOnly = 9;

// The UTF-8 JSON text with every character above U+007F as a \u escape (two for characters
// beyond U+FFFF), so each character fits the file's one byte. Such characters only stand
// inside JSON strings, where the escape means the same. A byte that is not part of well-formed
// UTF-8 is written as U+FFFD, the character the reader made of it.
std::string AsciiJson(const std::string& text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    // A lower bound only: a two-byte character such as U+00E9 grows to the six characters of its
    // escape.
    out.reserve(text.size());
    for (const char16_t unit : Utf16::FromUtf8(text)) {
        if (unit < 0x80) {
            out += static_cast<char>(unit);
            continue;
        }
        out += "\\u";
        for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 0xF];
    }
    return out;
}

// A null list becomes an empty vector, so the delegate gets a vector even when there was neither a
// reply nor a cached file.
std::vector<std::shared_ptr<CirrantPurchasable>> Plain(
    const std::shared_ptr<CirrantArray<CirrantPurchasable>>& list) {
    return list ? list->Elements() : std::vector<std::shared_ptr<CirrantPurchasable>>();
}

void LogEngineError(const std::string& message) { platform::LogSink::Error(message + "\n"); }

}  // namespace

void CirrantRetrieveProductModule::CallModule(const DictionaryPtr& data,
                                              const DictionaryPtr& callData,
                                              const ContextPtr& context) {
    PushCorePostDataToQueue(
        CirrantCallText::Form(CirrantCallText::HandWrittenRequest(kName, data, callData)), 1,
        context, false);
}

// Returns an empty array, not null, when data is null or "products" is not a list. The array
// follows the order of the reply, and the same product objects go into the shared map.
std::shared_ptr<CirrantArray<CirrantPurchasable>> CirrantRetrieveProductModule::ReadProducts(
    const DictionaryPtr& data) {
    auto products = std::make_shared<CirrantArray<CirrantPurchasable>>();
    auto list = data ? std::dynamic_pointer_cast<List>(data->objectWithKey("products")) : nullptr;
    if (!list) return products;
    for (int32_t i = 0; i < list->count(); ++i) {
        auto element = std::dynamic_pointer_cast<CirrantDictionary>(list->objectAtIndex(i));
        auto product = std::make_shared<CirrantPurchasable>(element);
        products->addObject(product);
        // Not checked for repeats: a look-up finds the first of an id.
        CirrantInternal::Purchasables()->addValue_unsafe(
            product, product->ProductID().value_or(std::string()));
    }
    return products;
}

// A missing stream or text returns null without a log entry here. Text that does not decode is
// thrown to the handler below, which logs it and also returns null.
CirrantModule::DictionaryPtr CirrantRetrieveProductModule::ReadCachedProductData() {
    try {
        std::unique_ptr<MBinaryReader> reader =
            ResourceUtils::GetFileStream("Products", "Cirrant", "dat", kPersistentOnly);
        if (!reader) return nullptr;
        std::optional<std::string> text = reader->ReadString();
        reader->Close();
        if (!text) return nullptr;
        auto data = std::make_shared<CirrantDictionary>();
        if (!CirrantJSON::DecodeInto(*text, *data))
            throw FormatException("Products.dat does not hold a JSON object.");
        return data;
    } catch (const std::exception& e) {
        LogEngineError(e.what());
        return nullptr;
    }
}

std::shared_ptr<CirrantArray<CirrantPurchasable>>
CirrantRetrieveProductModule::LoadCachedProductData() {
    // Cleared before the file is read, so without a usable file the map ends up empty rather than
    // holding older products.
    CirrantInternal::Purchasables()->clear();
    DictionaryPtr data = ReadCachedProductData();
    return data ? ReadProducts(data) : nullptr;
}

// data must not be null. Exceptions end here in the log, so a failed save does not stop the
// callback that asked for it.
void CirrantRetrieveProductModule::SaveCachedProductData(const DictionaryPtr& data) {
    try {
        const std::string text = AsciiJson(data->ToJsonString());
        // Measured after escaping, so one U+00E9 counts as six. The limit also lets the count fit
        // in the two bytes written below.
        if (text.size() > kMaxCachedText) {
            platform::LogSink::Error("Products.dat: product list too long");
            return;
        }
        std::optional<std::string> path =
            ResourceUtils::GetWritePath("Products.dat", "Cirrant", kPersistentOnly);
        if (!path) throw IOException("Products.dat: no write path.");
        std::vector<uint8_t> bytes;
        bytes.reserve(text.size() + 2);
        // The count goes low byte first: 300 characters (0x012C) are written as 0x2C, 0x01,
        // followed by the text.
        bytes.push_back(static_cast<uint8_t>(text.size() & 0xFF));
        bytes.push_back(static_cast<uint8_t>(text.size() >> 8));
        bytes.insert(bytes.end(), text.begin(), text.end());
        // Written beside the old file and renamed over it: a failed write keeps the old one.
        if (!platform::FileSystem::WriteFileAtomic(*path, bytes))
            throw IOException("Products.dat: the file could not be written.");
    } catch (const std::exception& e) {
        LogEngineError(e.what());
    }
}

void CirrantRetrieveProductModule::HandleDelegateCallback(const ModuleDataPtr& moduleData) {
    // Needed before ReadProducts: entries are added without a check for repeats and a look-up
    // finds the first, so an old product would hide its new version.
    CirrantInternal::Purchasables()->clear();
    bool success = moduleData->state;
    DictionaryPtr data = moduleData->data;
    // A reply marked successful still counts as failed when it carries an error or no data. The
    // delegate is then told of the failure but is still given the cached products.
    if (!success || moduleData->error || !data) {
        success = false;
        data = ReadCachedProductData();
    }
    std::shared_ptr<CirrantArray<CirrantPurchasable>> products;
    // Also runs for data that came from the cache, which is then written back to the same file.
    if (data) {
        products = ReadProducts(data);
        SaveCachedProductData(data);
    }
    CirrantInternal::Delegate()->OnRetrieveProducts(success, moduleData->error, Plain(products),
                                                    moduleData->context);
}

}  // namespace town
