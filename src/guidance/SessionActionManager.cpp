#include "guidance/SessionActionManager.h"

namespace town {

void SessionActionManager::ProcessTrigger(const TriggerPtr& trigger, Game& /*game*/) {
    triggers.push_back(trigger);
}

void SessionActionManager::ClearActions() { triggers.clear(); }

}  // namespace town
