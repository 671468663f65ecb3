/*
 * Rebuilds the new-game record without reading anything from its data.
 */
#include "gamestate/actions/InitializeAction.h"

namespace town {

std::shared_ptr<InitializeAction> InitializeAction::FromDict(const DictPtr& /*data*/) {
    return std::make_shared<InitializeAction>();
}

}  // namespace town
