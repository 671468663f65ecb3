// The client of one reward shower of the daily bonus: the world point it plays at.
#pragma once

#include "gui/screens/dailybonus/KXGUIDailyBonusDialog.h"
#include "platform/engine/Vector3.h"

namespace town {

namespace platform {
class Transform;
}

// Answers the particle system's questions: no parent, the point, always on screen.
class KXGUIDailyBonusDialog::RewardCoinShowerRequestDelegate {
  public:
    explicit RewardCoinShowerRequestDelegate(platform::Vector3 location)
        : particleLocation(location) {}

    platform::Transform* ParentTransform() const { return nullptr; }
    platform::Vector3 Position() const { return particleLocation; }
    bool isVisible() const { return true; }

    platform::Vector3 particleLocation;
};

}  // namespace town
