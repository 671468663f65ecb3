// The scene component that starts the ad and engagement service and shows its start content.
#pragma once

#include "platform/engine/Component.h"

namespace town {

class UpsightInit : public platform::Component {
  public:
    // Initialise, opt-out on, debug logging, then the "app_start" milestone and its content.
    void Start() override;
};

}  // namespace town
