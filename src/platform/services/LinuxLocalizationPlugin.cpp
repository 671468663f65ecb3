/*
 * Answers the two locale queries from DeviceFacts, splitting the locale with SystemLocale; it
 * keeps no state and ignores the arguments.
 */
#include "platform/services/LinuxLocalizationPlugin.h"

#include "platform/services/DeviceFacts.h"
#include "platform/services/SystemLocale.h"

namespace town::platform {

PhonePlugin::Result LinuxLocalizationPlugin::CallStatic(const std::string& method,
                                                        const std::vector<PhonePlugin::Value>&) {
    // Read on every call, before the method is known, so nothing here caches an earlier locale.
    std::string locale = DeviceFacts::Locale();
    std::string region = SystemLocale::RegionPart(locale);
    if (method == "GetDeviceCountry") return {true, region, ""};
    if (method == "GetDeviceLocal") {
        std::string language = SystemLocale::LanguagePart(locale);
        return {true, region.empty() ? language : language + "_" + region, ""};
    }
    return {false, {}, "no method " + method};
}

}  // namespace town::platform
