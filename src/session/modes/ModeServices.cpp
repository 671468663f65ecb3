#include "session/modes/ModeServices.h"

#include <memory>

#include "gamestate/Game.h"
#include "session/modes/PlayingAmountLabels.h"

namespace town {

void InstallModeServices(Game& game) {
    game.services.amountLabels = std::make_unique<PlayingAmountLabels>();
}

}  // namespace town
