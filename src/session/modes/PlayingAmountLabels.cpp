/*
 * Forwards to the play mode's static label method, swapping the two arguments.
 */
#include "session/modes/PlayingAmountLabels.h"

#include "session/modes/Playing.h"

namespace town {

void PlayingAmountLabels::ShowAmount(int32_t amount, platform::Vector2 point) {
    Session::Playing::DisappearingResourceAmount(point, amount);
}

}  // namespace town
