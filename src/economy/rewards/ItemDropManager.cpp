#include "economy/rewards/ItemDropManager.h"

#include "foundation/List.h"
#include "foundation/MVUtils.h"

namespace town {

void ItemDropManager::AddPickupTrigger(const DictPtr& trigger) {
    const Value* drop = trigger ? trigger->Find("dropID") : nullptr;
    if (!drop || !drop->IsString()) return;
    pickupTriggers->Set(drop->AsString(), trigger);
}

void ItemDropManager::RemovePickupTrigger(const Identity& dropId) {
    pickupTriggers->Remove(dropId.Describe());
}

DictPtr ItemDropManager::GetPickupTrigger(const Identity& dropId) const {
    const Value* found = pickupTriggers->Find(dropId.Describe());
    return found ? found->AsDictionary() : nullptr;
}

void ItemDropManager::RemovePickupTriggerFromGameState(const Identity& dropId,
                                                       const DictPtr& gameState) {
    DictPtr farm = MVUtils::LoadDict(gameState, "farm");
    const Value* stored = farm->Find("drop_pickups");
    if (!stored || stored->IsNull()) return;
    ListPtr kept = List::Create(stored->AsList()->ElementKind());
    for (const Value& entry : *stored->AsList()) {
        const DictPtr pickup = entry.IsDictionary() ? entry.AsDictionary() : nullptr;
        const Value* drop = pickup ? pickup->Find("dropID") : nullptr;
        if (drop && drop->IsString() && drop->AsString() == dropId.Describe()) continue;
        kept->Add(entry);
    }
    farm->Set("drop_pickups", kept);
}

}  // namespace town
