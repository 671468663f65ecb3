// The game's local notifications, scheduled and cancelled from triggers.
#pragma once

#include <string>

#include "world/simulation/ITriggerObserver.h"

namespace town {

// So far the second observer of the game's triggers; the notification table comes with the
// store services.
class NotificationManager : public ITriggerObserver {
  public:
    NotificationManager() = default;

    void ProcessTrigger(const TriggerPtr& trigger, Game& game) override;
    // Nothing is scheduled yet, so there is nothing to cancel.
    void CancelNotification(const std::string& label);
};

}  // namespace town
