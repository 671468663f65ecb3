// The desktop stand-in of the app's localisation plug-in: the device's country and locale from
// the device facts.
#pragma once

#include <string>
#include <vector>

#include "platform/services/PhonePlugin.h"

namespace town::platform {

// "GetDeviceCountry" answers the locale's region ("DE" of "de_DE", "" without one);
// "GetDeviceLocal" the locale's language and region joined by "_" ("de_DE", or "de").
class LinuxLocalizationPlugin : public PhonePlugin::Handler {
  public:
    static constexpr const char* kClassName = "com.hjt.localization.localization";

    PhonePlugin::Result CallStatic(const std::string& method,
                                   const std::vector<PhonePlugin::Value>& args) override;
};

}  // namespace town::platform
