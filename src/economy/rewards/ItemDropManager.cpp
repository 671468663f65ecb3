#include "economy/rewards/ItemDropManager.h"

#include <exception>
#include <vector>

#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/PickupDropAction.h"
#include "world/simulation/Trigger.h"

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

void ItemDropManager::ExecutePickupTrigger(Game& game, const Identity& dropId) {
    DictPtr trigger = GetPickupTrigger(dropId);
    if (!trigger) return;
    RemovePickupTrigger(dropId);
    DoPickupTrigger(game, dropId, trigger);
}

void ItemDropManager::ExecuteAllPickupTriggers(Game& game) {
    // Taken out first: a routed trigger may add new ones, and none runs twice.
    DictPtr pending = pickupTriggers;
    pickupTriggers = Dictionary::Create();
    std::exception_ptr failure;
    for (const auto& [drop, trigger] : *pending) {
        try {
            DoPickupTrigger(game, Identity(drop), trigger.AsDictionary());
        } catch (...) {
            if (!failure) failure = std::current_exception();
        }
    }
    if (failure) std::rethrow_exception(failure);
}

void ItemDropManager::DoPickupTrigger(Game& game, const Identity& dropId,
                                      const DictPtr& triggerDict) {
    if (!triggerDict || !triggerDict->Find("target")) return;
    const std::optional<std::string> target = MVUtils::LoadString(triggerDict, "target");
    game.Record(std::make_shared<PickupDropAction>(Identity(target), dropId));
    game.triggerRouter->RouteTrigger(Trigger::FromDict(triggerDict), game);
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
