// The game's local notifications: the world behaviours ask, the game's notification manager
// answers.
#pragma once

#include <string>

namespace town {

// Service: a world's Simulation::services->notifications. Without the service (a bare world)
// nothing is cancelled.
class NotificationService {
  public:
    virtual ~NotificationService() = default;

    // Cancels the local notification of that label; nothing without a notification manager.
    virtual void CancelNotification(const std::string& label) = 0;
};

}  // namespace town
