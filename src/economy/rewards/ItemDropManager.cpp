/*
 * Moves drops from a pending list to a released one and drives them until they finish. AddDrops
 * fills the pending list, OnUpdate releases from it at a steady pace and removes drops that report
 * they are done, and taps reach only released drops. Separately, a table keyed by drop identity
 * holds pickup triggers; executing one takes it out of the table, records the pickup and routes
 * the trigger.
 */
#include "economy/rewards/ItemDropManager.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/PickupDropAction.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Transform.h"
#include "platform/services/Random.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/Trigger.h"

namespace town {

ItemDropManager::ItemDropManager()
    : delayBetweenItemDrop(platform::Random::Shared().Range(4.0f, 7.0f)) {}

void ItemDropManager::AddDrops(platform::Vector3 initialPosition,
                               const std::vector<ItemDropCtorPtr>& dropCtors,
                               std::vector<Identity>& dropIDs, Simulation& simulation) {
    platform::Vector3 fixedOffset;
    if (const platform::Camera* camera = simulation.TheCamera()) {
        const platform::Vector3 view = camera->ScreenPointToRay({0, 0, 0}).direction;
        const float distance =
            platform::Vector3::Distance(initialPosition, camera->transform()->position());
        // The ray points into the scene, so the minus sign moves towards the camera: at distance
        // 20 the offset is 10 units against the view.
        fixedOffset = view * (-0.5f * distance);
    }
    platform::Random& random = platform::Random::Shared();
    for (const ItemDropCtorPtr& ctor : dropCtors) {
        // The first two parts lie between -1 and 0 and the third is 1 before normalizing: -1 and
        // -1 give about (-0.58, -0.58, 0.58).
        const float u = random.Range(-1.0f, 0.0f);
        const float v = random.Range(-1.0f, 0.0f);
        ItemDropPtr drop = ctor->CreateItemDrop(initialPosition, fixedOffset,
                                                platform::Vector3(u, v, 1.0f).normalized(),
                                                [this] { OnDialogNeeded(); });
        // The identity is read before the move below empties the pointer.
        dropIDs.push_back(drop->DropID());
        pendingItemDrops.push_back(std::move(drop));
    }
}

void ItemDropManager::OnUpdate(Session& session, platform::Camera* camera,
                               bool updateCollectionTimer) {
    if (clearDrops) {
        clearDrops = false;
        PickupAll();
    }
    // The countdown starts at 0, so the first update can release at once. With a period of 4.5 the
    // turns come 5 updates apart; a turn with nothing pending restarts the countdown too.
    if (DelayItemDrop <= 0.0f) {
        if (!pendingItemDrops.empty()) {
            itemDrops.push_back(std::move(pendingItemDrops.back()));
            pendingItemDrops.pop_back();
        }
        DelayItemDrop = delayBetweenItemDrop;
    }
    DelayItemDrop -= DELAY_TICK;
    // A copy: a drop's collection may queue new drops.
    const std::vector<ItemDropPtr> updating = itemDrops;
    // Raw pointers suffice, as the updating copy keeps each drop alive to the end of the method.
    std::vector<ItemDrop*> finished;
    for (const ItemDropPtr& drop : updating)
        if (!drop->OnUpdate(session, camera, updateCollectionTimer)) finished.push_back(drop.get());
    if (finished.empty()) return;
    std::erase_if(itemDrops, [&finished](const ItemDropPtr& drop) {
        return std::find(finished.begin(), finished.end(), drop.get()) != finished.end();
    });
}

bool ItemDropManager::ProcessTap(Session& session, const platform::Ray& ray) {
    bool taken = false;
    // The walk uses a copy, and HandleTap stands before the "or", so every released drop gets the
    // tap even after one took it.
    for (const ItemDropPtr& drop : std::vector<ItemDropPtr>(itemDrops))
        taken = drop->HandleTap(session, ray) || taken;
    return taken;
}

void ItemDropManager::PickupAll() {
    for (ItemDropPtr& drop : pendingItemDrops) itemDrops.push_back(std::move(drop));
    pendingItemDrops.clear();
    for (const ItemDropPtr& drop : itemDrops) drop->AutoPickup();
}

void ItemDropManager::AddPickupTrigger(const DictPtr& trigger) {
    const Value* drop = trigger ? trigger->Find("dropID") : nullptr;
    if (!drop || !drop->IsString()) return;
    pickupTriggers->Set(drop->AsString(), trigger);
}

void ItemDropManager::RemovePickupTrigger(const Identity& dropId) {
    pickupTriggers->Remove(dropId.Describe());
}

DictPtr ItemDropManager::GetPickupTrigger(const Identity& dropId) const {
    // Found only if Describe gives the same text that the trigger held as its dropID.
    const Value* found = pickupTriggers->Find(dropId.Describe());
    return found ? found->AsDictionary() : nullptr;
}

void ItemDropManager::ExecutePickupTrigger(Game& game, const Identity& dropId) {
    DictPtr trigger = GetPickupTrigger(dropId);
    if (!trigger) return;
    // Taken out before it runs, so a nested call for this drop does not run it again; if running
    // it throws, it stays forgotten.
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
    // Recorded before routing, so the pickup is on record even if the routing throws.
    game.Record(std::make_shared<PickupDropAction>(Identity(target), dropId));
    game.triggerRouter->RouteTrigger(Trigger::FromDict(triggerDict), game);
}

}  // namespace town
