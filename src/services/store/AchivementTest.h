// A developer test panel for the Amazon store's game services and their achievements.
#pragma once

#include <memory>

#include "platform/services/AmazonGameServices.h"
#include "services/store/DeveloperPanel.h"

namespace town {

// "Init" starts the services and asks for the local player's profile once they are ready;
// the other buttons show the achievements, set "achievement1" to 50 %, log the player's id at
// error level and load "Scene0".
class AchivementTest : public DeveloperPanel {
  public:
    AchivementTest(std::shared_ptr<platform::AmazonGameServices> services,
                   SceneLoader loadScene = nullptr);

  private:
    std::shared_ptr<platform::AmazonGameServices> services_;
};

}  // namespace town
