/*
 * Fills five members of a game's bundle with the classes that answer them. Installing again
 * destroys the earlier five, so references taken from the bundle before then dangle.
 */
#include "gamestate/GameStateServices.h"

#include <memory>

#include "gamestate/Game.h"
#include "gamestate/GameBuildingRecords.h"
#include "gamestate/GameLand.h"
#include "gamestate/GameNotifications.h"
#include "gamestate/GamePlacements.h"
#include "gamestate/actions/GameResidentRecords.h"

namespace town {

void InstallGameStateServices(Game& game) {
    game.services.buildingRecords = std::make_unique<GameBuildingRecords>();
    // Only this and the next two receive the game.
    game.services.notifications = std::make_unique<GameNotifications>(game);
    game.services.placements = std::make_unique<GamePlacements>(game);
    game.services.land = std::make_unique<GameLand>(game);
    game.services.residentRecords = std::make_unique<GameResidentRecords>();
}

}  // namespace town
