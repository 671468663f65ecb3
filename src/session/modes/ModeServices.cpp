/*
 * Fills four service slots of the game with new objects, each owned by its slot, so a second call
 * replaces and destroys the first set.
 */
#include "session/modes/ModeServices.h"

#include <memory>

#include "gamestate/Game.h"
#include "session/modes/ModeSelection.h"
#include "session/modes/ModeTransitions.h"
#include "session/modes/PlayModes.h"
#include "session/modes/PlayingAmountLabels.h"

namespace town {

void InstallModeServices(Game& game) {
    // This service keeps a reference to the very game that owns it.
    game.services.selection = std::make_unique<ModeSelection>(game);
    game.services.transitions = std::make_unique<ModeTransitions>();
    game.services.amountLabels = std::make_unique<PlayingAmountLabels>();
    game.services.playModes = std::make_unique<PlayModes>();
}

}  // namespace town
