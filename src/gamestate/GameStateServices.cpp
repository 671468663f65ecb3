#include "gamestate/GameStateServices.h"

#include <memory>

#include "gamestate/Game.h"
#include "gamestate/GamePlacements.h"

namespace town {

void InstallGameStateServices(Game& game) {
    game.services.placements = std::make_unique<GamePlacements>(game);
}

}  // namespace town
