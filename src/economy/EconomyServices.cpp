#include "economy/EconomyServices.h"

#include <memory>

#include "economy/features/GameUnlocks.h"
#include "gamestate/Game.h"

namespace town {

void InstallEconomyServices(Game& game) {
    game.services.unlocks = std::make_unique<GameUnlocks>(game);
}

}  // namespace town
