// A start-up component that logs what the build was made for.
#pragma once

#include "platform/engine/Component.h"

namespace town {

// When it starts it logs "Platform: " + the platform and "Debug build: " + yes or no.
class ConfigManagerTest : public platform::Component {
  public:
    void Start() override;
};

}  // namespace town
