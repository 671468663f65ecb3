#include "session/modes/ModeTransitions.h"

#include <memory>

#include "session/modes/BrowseRecipesTransition.h"
#include "session/modes/VendingTransition.h"

namespace town {

std::shared_ptr<BaseTransitionBinding> ModeTransitions::BrowseRecipesTransition(
    Simulated& building) {
    return std::make_shared<Session::BrowseRecipesTransition>(building);
}

std::shared_ptr<BaseTransitionBinding> ModeTransitions::VendingTransition(Simulated& building) {
    return std::make_shared<Session::VendingTransition>(building);
}

}  // namespace town
