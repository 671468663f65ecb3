#include "session/modes/ModeTransitions.h"

#include "session/modes/ShowTreasureRewardTransition.h"

namespace town {

std::shared_ptr<BaseTransitionBinding> ModeTransitions::ShowTreasureRewardTransition(
    Simulated& chest) {
    return std::make_shared<Session::ShowTreasureRewardTransition>(chest);
}

}  // namespace town
