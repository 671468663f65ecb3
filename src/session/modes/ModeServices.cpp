#include "session/modes/ModeServices.h"

#include <memory>

#include "gamestate/Game.h"
#include "session/modes/ModeTransitions.h"

namespace town {

void InstallModeServices(Game& game) {
    game.services.transitions = std::make_unique<ModeTransitions>();
}

}  // namespace town
