// Starts the event-analytics service when its scene object starts.
#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "services/social/KestoTemplateConfigManager.h"

namespace town {

class DeltaDNAInit : public platform::Component {
  public:
    static constexpr const char* kClientVersion = KestoTemplate::ConfigManager::TEMPLATE_VERSION;

    // The client version, then a start with the development key and the two endpoints.
    void Start() override;

    // Empty until the service is set up for a release.
    std::string developmentKey;
    std::string liveKey;
    std::string collectUrl;
    std::string engageUrl;
};

}  // namespace town
