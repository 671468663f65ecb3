#include "guidance/SessionActionManager.h"

namespace town {

void SessionActionManager::ProcessTrigger(const TriggerPtr& routed, Game& /*game*/) {
    trigger = routed;
}

void SessionActionManager::ClearActions() { trigger = nullptr; }

}  // namespace town
