/*
 * Passes a placement request to the game's controller as content, or ignores it without one.
 */
#include "gamestate/GamePlacements.h"

#include "gamestate/Game.h"
#include "services/store/PlayHavenController.h"

namespace town {

void GamePlacements::RequestPlacement(const std::string& placement) {
    if (game_.playHavenController) game_.playHavenController->RequestContent(placement);
}

}  // namespace town
