#include "gamestate/GameStateServices.h"

#include <memory>

#include "gamestate/Game.h"
#include "gamestate/GameLand.h"

namespace town {

void InstallGameStateServices(Game& game) { game.services.land = std::make_unique<GameLand>(game); }

}  // namespace town
