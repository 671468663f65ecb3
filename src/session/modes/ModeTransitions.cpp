/*
 * Wraps a world object in a new transition binding for each request and returns it as the common
 * base type, so callers do not depend on the concrete classes.
 */
#include "session/modes/ModeTransitions.h"

#include <memory>

#include "session/modes/BrowseRecipesTransition.h"
#include "session/modes/ShowTreasureRewardTransition.h"
#include "session/modes/UnitBusyTransition.h"
#include "session/modes/UnitIdleTransition.h"
#include "session/modes/VendingTransition.h"

namespace town {

std::shared_ptr<BaseTransitionBinding> ModeTransitions::BrowseRecipesTransition(
    Simulated& building) {
    // Session:: selects the binding type; the bare name would find this method.
    return std::make_shared<Session::BrowseRecipesTransition>(building);
}

std::shared_ptr<BaseTransitionBinding> ModeTransitions::VendingTransition(Simulated& building) {
    return std::make_shared<Session::VendingTransition>(building);
}

// One request covers two bindings, and the choice is fixed by the flag at the time of the call.
std::shared_ptr<BaseTransitionBinding> ModeTransitions::UnitTransition(Simulated& resident,
                                                                       bool busy) {
    if (busy) return std::make_shared<Session::UnitBusyTransition>(resident);
    return std::make_shared<Session::UnitIdleTransition>(resident);
}

std::shared_ptr<BaseTransitionBinding> ModeTransitions::ShowTreasureRewardTransition(
    Simulated& chest) {
    return std::make_shared<Session::ShowTreasureRewardTransition>(chest);
}

}  // namespace town
