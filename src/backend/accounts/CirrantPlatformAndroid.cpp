/*
 * Answers device questions by calling static methods of a plug-in class by name. Requests go
 * through Call, which turns a failure into a logged warning and no value, and As then accepts the
 * answer only if it holds the expected type. Init checks that the class exists, starts it and
 * reads the ids, addresses and memory once, so that later reads can come from the members. The
 * dictionary and DeviceID are built on those cached reads.
 */
#include "backend/accounts/CirrantPlatformAndroid.h"

#include <openssl/evp.h>

#include "backend/core/CirrantDebug.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "platform/services/DeviceFacts.h"

namespace town {

using LogType = CirrantDebug::LogType;
using platform::PhonePlugin;

namespace {

// Nothing is converted: a value holding another alternative gives none, just as a missing value
// does, so a bool is not read as a number.
template <typename T>
std::optional<T> As(const std::optional<PhonePlugin::Value>& value) {
    if (!value) return std::nullopt;
    if (const T* v = std::get_if<T>(&*value)) return *v;
    return std::nullopt;
}

}  // namespace

std::optional<PhonePlugin::Value> CirrantPlatformAndroid::Call(
    const std::string& method, const std::string& failurePrefix,
    std::vector<PhonePlugin::Value> args) {
    PhonePlugin::Result result = PhonePlugin::CallStatic(kPluginClass, method, std::move(args));
    if (!result.ok) {
        CirrantDebug::Log(failurePrefix + result.error, LogType::Warning);
        return std::nullopt;
    }
    return result.value;
}

void CirrantPlatformAndroid::Init() {
    mAndroidID.clear();
    mIMEI.clear();
    if (!PhonePlugin::HasClass(kPluginClass)) {
        CirrantDebug::Log(std::string("Cirrant: class not found: ") + kPluginClass, LogType::Error);
        return;
    }
    cls_Cirrant = kPluginClass;
    // The desktop has no activity object to hand over.
    PhonePlugin::Result init =
        PhonePlugin::CallStatic(kPluginClass, "Init", {std::monostate{}, std::string()});
    if (!init.ok) {
        CirrantDebug::Log("Cirrant: " + init.error, LogType::Error);
        return;
    }
    // The results are dropped on purpose; these calls fill the caches. They come after the
    // plug-in's own Init has succeeded.
    IMEI();
    AndroidID();
    MacAddresses();
    TotalMemory();
}

const std::string& CirrantPlatformAndroid::IMEI() {
    // Empty doubles as "not read yet", so after a failure or an empty answer the next call asks
    // the plug-in again.
    if (mIMEI.empty()) {
        auto value = Call("GetIMEI", "Cirrant: ");
        auto text = As<std::string>(value);
        // Call has already logged a failed call; this warning covers only an answer of the wrong
        // kind.
        if (value && !text) CirrantDebug::Log("Cirrant: GetIMEI gave no text", LogType::Warning);
        mIMEI = text.value_or("");
    }
    return mIMEI;
}

const std::string& CirrantPlatformAndroid::AndroidID() {
    if (mAndroidID.empty()) {
        auto value = Call("GetAndroidID", "Error: ");
        auto text = As<std::string>(value);
        if (value && !text) CirrantDebug::Log("Error: GetAndroidID gave no text", LogType::Warning);
        mAndroidID = text.value_or("");
    }
    return mAndroidID;
}

std::string CirrantPlatformAndroid::HashMacAddress(const std::string& address) {
    unsigned char digest[EVP_MAX_MD_SIZE] = {};
    unsigned int length = 0;
    if (EVP_Digest(address.data(), address.size(), digest, &length, EVP_md5(), nullptr) != 1)
        return {};
    static const char* kHex = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // High four bits first, so the byte 0x3f becomes "3f".
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 15];
    }
    // MD5 gives 16 bytes and so 32 digits, of which the first 30 are kept. The subtraction cannot
    // wrap, since a failed digest has returned above.
    return hex.substr(0, hex.size() - 2);
}

const std::optional<std::vector<std::string>>& CirrantPlatformAndroid::MacAddresses() {
    if (!mMacAddresses) {
        auto value = Call("GetAllMACAddress", "Error: ");
        auto text = As<std::string>(value);
        if (value && !text)
            CirrantDebug::Log("Error: GetAllMACAddress gave no text", LogType::Warning);
        // An empty answer leaves the optional unset rather than storing a list with the hash of an
        // empty address.
        if (text && !text->empty()) {
            std::vector<std::string> list;
            size_t start = 0;
            while (true) {
                size_t comma = text->find(',', start);
                // For "aa,bb" the first comma is at 2, giving substr(0, 2), and start becomes 3.
                // The second search finds none; npos - 3 is still far beyond the text, so substr
                // stops at its end and yields "bb".
                list.push_back(HashMacAddress(text->substr(start, comma - start)));
                if (comma == std::string::npos) break;
                start = comma + 1;
            }
            mMacAddresses = std::move(list);
        }
    }
    return mMacAddresses;
}

int64_t CirrantPlatformAndroid::TotalMemory() {
    if (mTotalMemory == 0) {
        auto value = Call("GetTotalMemory", "TotalMemory: ");
        auto memory = As<int64_t>(value);
        if (value && !memory) CirrantDebug::Log("TotalMemory: not a number", LogType::Warning);
        // The fallback is -1 because 0 means "not read yet": a failure is thus remembered and not
        // asked again, unlike the empty ids above.
        mTotalMemory = memory.value_or(-1);
    }
    return mTotalMemory;
}

CirrantPlatform::Text CirrantPlatformAndroid::DeviceID() {
    const std::string& id = AndroidID();
    return id.empty() ? platform::DeviceFacts::UniqueId() : id;
}

std::shared_ptr<CirrantDictionary> CirrantPlatformAndroid::GenerateDeviceDictionary() {
    auto data = std::make_shared<CirrantDictionary>();
    // PlatformName is virtual, so a shim derived from this one writes its own name here, such as
    // "amazon".
    data->addValue(std::make_shared<CirrantValue>(PlatformName()), "platform");
    if (!IMEI().empty()) data->addValue(std::make_shared<CirrantValue>(IMEI()), "imei");
    if (!AndroidID().empty())
        data->addValue(std::make_shared<CirrantValue>(AndroidID()), "android_id");
    data->addValue(std::make_shared<CirrantValue>(platform::DeviceFacts::UniqueId()), "unique");
    // Without an Android id this entry falls back to the same source as "unique"; otherwise the
    // two come from different sources.
    data->addValue(std::make_shared<CirrantValue>(DeviceID()), "deviceId");
    return data;
}

bool CirrantPlatformAndroid::OpenURL(const Text& url) {
    if (!url) return false;
    // The plug-in answers this call with a number, and only 1 counts as success. A missing value
    // compares unequal to 1, so a failed call gives false.
    return As<int64_t>(Call("OpenURL", "OpenURL: ", {*url})) == int64_t{1};
}

bool CirrantPlatformAndroid::SendEmail(const Text& subject, const Text& body, const Text& email) {
    if (!subject || !body || !email) return false;
    // Unlike OpenURL, this call is expected to answer with a bool; a number would count as
    // failure.
    return As<bool>(Call("SendEmail", "SendEmail: ", {*subject, *body, *email})).value_or(false);
}

void CirrantPlatformAndroid::OpenDialog(const std::string& title, const std::string& body,
                                        const std::string& button) {
    Call("OpenDialog", "Cirrant: ", {title, body, button});
}

int64_t CirrantPlatformAndroid::SystemBootTime() {
    return As<int64_t>(Call("DeviceBootTime", "Time: ")).value_or(0);
}

int64_t CirrantPlatformAndroid::SystemTimeSinceBootTime() {
    return As<int64_t>(Call("DeviceTimeSinceBoot", "Time: ")).value_or(0);
}

}  // namespace town
