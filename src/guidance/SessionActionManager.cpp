#include "guidance/SessionActionManager.h"

#include <algorithm>

#include "world/simulation/Trigger.h"

namespace town {

void SessionActionManager::ProcessTrigger(const TriggerPtr& routed, Game& /*game*/) {
    trigger = routed;
}

void SessionActionManager::ClearActions() { trigger = nullptr; }

void SessionActionManager::RequestProcess(Game& /*game*/) { MakeDirty(); }

void SessionActionManager::MakeDirty() {
    const TriggerPtr& null = Trigger::Null();
    if (std::find(pending.begin(), pending.end(), null) == pending.end()) pending.push_back(null);
}

}  // namespace town
