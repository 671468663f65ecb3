#include "backend/core/CirrantInternalProperties.h"

#include <limits>
#include <memory>
#include <string_view>
#include <utility>

#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantValue.h"
#include "foundation/ResourceUtils.h"
#include "foundation/Utf16.h"

namespace town {

namespace {

// Bytes read as single-byte characters (codes 0 to 255), held as UTF-8.
std::string SingleByteText(const std::vector<uint8_t>& bytes) {
    return Utf16::FromSingleBytes(bytes.data(), bytes.size());
}

std::shared_ptr<CirrantValue> ValueOf(const CirrantDictionary& settings, std::string_view key) {
    return std::dynamic_pointer_cast<CirrantValue>(settings.objectWithKey(key));
}

// On for an integral non-zero number; off for 0 and for anything else (true, text, 1.5).
void ReadSwitch(const CirrantDictionary& settings, std::string_view key, void (*set)(bool)) {
    if (!settings.containsKey(key)) return;
    set(CirrantValue::ToLong(ValueOf(settings, key)) != 0);
}

// The text under key; empty text becomes none.
void ReadText(const CirrantDictionary& settings, std::string_view key,
              std::optional<std::string>& field) {
    if (!settings.containsKey(key)) return;
    std::optional<std::string> text = CirrantValue::ToText(ValueOf(settings, key));
    field = text && !text->empty() ? text : std::nullopt;
}

// The text under key; empty text becomes the mode's request URL.
void ReadContentUrl(const CirrantDictionary& settings, std::string_view key,
                    std::optional<std::string>& field, const std::optional<std::string>& url) {
    if (!settings.containsKey(key)) return;
    std::optional<std::string> text = CirrantValue::ToText(ValueOf(settings, key));
    field = text && !text->empty() ? text : url;
}

}  // namespace

void CirrantInternalProperties::SetResourceReader(ResourceReader reader) {
    mResourceReader = std::move(reader);
}

std::optional<std::vector<uint8_t>> CirrantInternalProperties::ReadResource() {
    std::unique_ptr<MBinaryReader> reader = ResourceUtils::GetFileStream(
        "CirrantPR", "Cirrant", "bytes",
        ResourceUtils::FileSys_Persistant | ResourceUtils::FileSys_Resources);
    if (!reader) return std::nullopt;
    std::optional<std::vector<uint8_t>> bytes = reader->ReadAllBytes();
    reader->Close();
    return bytes;
}

void CirrantInternalProperties::Load() {
    mSettings = kAddressKeeper | kVersions | kServerTime | kAdServer | kDeviceData | kAnalytics |
                kLoginOnInitialize | kSaveUserCredentials;

    CirrantDictionary settings;
    if (std::optional<std::vector<uint8_t>> bytes =
            mResourceReader ? mResourceReader() : ReadResource())
        settings.ReadJson(std::optional<std::string_view>(SingleByteText(*bytes)));

    ReadSwitch(settings, "AddressKeeper", &EnableAddressKeeper);
    ReadSwitch(settings, "Versions", &EnableVersions);
    ReadSwitch(settings, "AdServer", &EnableAdServer);
    ReadSwitch(settings, "DeviceData", &EnableDeviceData);
    ReadSwitch(settings, "Analytics", &EnableAnalytics);
    ReadSwitch(settings, "ServerTime", &EnableServerTimeVersions);
    ReadSwitch(settings, "LocalMode", &EnableLocalMode);
    ReadSwitch(settings, "LoginOnInitialize", &LoginOnInitialize);
    ReadSwitch(settings, "DevLogin", &EnableDeveloperLogin);
    ReadSwitch(settings, "SaveUserCredentials", &SaveUserCredentials);
    ReadSwitch(settings, "SecureCommunication", &SecureCommunication);
    ReadSwitch(settings, "AutoChooseUserPlayer", &AutoChooseUserPlayer);
    ReadSwitch(settings, "ForceOfflineModeUser", &ForceOfflineModeUser);
    if (settings.containsKey("AnalyticsBufferSize")) {
        // A number outside 32 bits is not a size either.
        int64_t size = CirrantValue::ToLong(ValueOf(settings, "AnalyticsBufferSize"));
        const bool fits = size >= std::numeric_limits<int32_t>::min() &&
                          size <= std::numeric_limits<int32_t>::max();
        AnalyticsBufferSize = fits ? static_cast<int32_t>(size) : 0;
    }
    ReadText(settings, "DevName", DeveloperLoginTag);
    ReadText(settings, "DevPassword", DeveloperLoginPassword);
    ReadText(settings, "CirrantQAURL", CirrantTestingURL);
    ReadText(settings, "CirrantDevURL", CirrantDevelopmentURL);
    ReadText(settings, "CirrantProductionURL", CirrantProductionURL);
    ReadContentUrl(settings, "CirrantQACDN", CirrantTestingCDN, CirrantTestingURL);
    ReadContentUrl(settings, "CirrantDevCDN", CirrantDevelopmentCDN, CirrantDevelopmentURL);
    ReadContentUrl(settings, "CirrantProductionCDN", CirrantProductionCDN, CirrantProductionURL);
    IsLoaded = true;
}

}  // namespace town
