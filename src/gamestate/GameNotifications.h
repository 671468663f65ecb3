// The notification service answered by a game's notification manager.
#pragma once

#include <string>

#include "services/store/NotificationService.h"

namespace town {

class Game;

class GameNotifications : public NotificationService {
  public:
    explicit GameNotifications(Game& game) : game_(game) {}

    void CancelNotification(const std::string& label) override;

  private:
    Game& game_;
};

}  // namespace town
