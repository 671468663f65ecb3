#include "session/modes/ModeServices.h"

#include <memory>

#include "gamestate/Game.h"
#include "session/modes/ModeTransitions.h"
#include "session/modes/PlayModes.h"

namespace town {

void InstallModeServices(Game& game) {
    game.services.transitions = std::make_unique<ModeTransitions>();
    game.services.playModes = std::make_unique<PlayModes>();
}

}  // namespace town
