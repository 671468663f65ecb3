// Starts the install-attribution service once the player has passed the age check, and hands
// each attribution the service reports on to the event-analytics service.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/services/AttributionService.h"

namespace town {

class KXJTAdjust : public platform::Component {
  public:
    // The service's configuration, as its scene object carries it.
    struct Settings {
        std::string appToken;
        std::string environment = "sandbox";
        platform::AttributionService::LogLevel logLevel =
            platform::AttributionService::LogLevel::Info;
        bool sendInBackground = false;
        bool eventBuffering = false;
        bool launchDeferredDeeplink = true;
    };

    // The start decision, each frame until it has been made once.
    void Update() override;
    // The service's callback: the attribution as "adjustAttribution", activity "SESSION".
    static void attributionChangedDelegate(const platform::AttributionService::Attribution& a);

    Settings settings;
    // Set once the decision is made; never revisited while the app runs.
    bool initialized = false;
    bool shownAgetGate = false;
};

}  // namespace town
