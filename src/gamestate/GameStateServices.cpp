#include "gamestate/GameStateServices.h"

#include <memory>

#include "gamestate/Game.h"
#include "gamestate/actions/GameResidentRecords.h"

namespace town {

void InstallGameStateServices(Game& game) {
    game.services.residentRecords = std::make_unique<GameResidentRecords>();
}

}  // namespace town
