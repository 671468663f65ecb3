// The publisher template's constants: the Android build's platform key and its version.
#pragma once

namespace town::KestoTemplate {

class ConfigManager {
  public:
    // The engine's name of the Android build.
    static constexpr const char* BUILD_PLATFORM_KEY = "Android";
    // Also the client version the event-analytics service is given.
    static constexpr const char* TEMPLATE_VERSION = "2.2.4";
};

}  // namespace town::KestoTemplate
