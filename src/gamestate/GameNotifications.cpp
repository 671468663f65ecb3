/*
 * Passes a cancel request on to the game's notification manager, or drops it without one.
 */
#include "gamestate/GameNotifications.h"

#include "gamestate/Game.h"
#include "services/store/NotificationManager.h"

namespace town {

void GameNotifications::CancelNotification(const std::string& label) {
    if (game_.notificationManager) game_.notificationManager->CancelNotification(label);
}

}  // namespace town
