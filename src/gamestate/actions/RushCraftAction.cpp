/*
 * Finishes the craft in one slot of a building early. The pair of target and slot id selects the
 * craft throughout: in the crafting service, among the router's queued commands and in the save's
 * "crafts" list. Apply handles the live side and Confirm the save; the reward is merely carried
 * along, since neither of them reads it.
 */
#include "gamestate/actions/RushCraftAction.h"

#include <utility>

#include "content/EntityManager.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/RecordFields.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/CraftedCommand.h"
#include "world/simulation/entities/BuildingEntity.h"

namespace town {

RushCraftAction::RushCraftAction(Identity target, int32_t slotId, CostPtr rushCost,
                                 uint64_t craftReadyTime, RewardPtr craftReward)
    : RushRecord(TYPE, "RushCraftAction", std::move(target), std::move(rushCost), craftReadyTime),
      slotId(slotId),
      craftReward(std::move(craftReward)) {}

std::shared_ptr<RushCraftAction> RushCraftAction::FromDict(const DictPtr& data) {
    return std::make_shared<RushCraftAction>(
        RecordFields::TargetOf(data), MVUtils::LoadInt(data, "slot_id"),
        Cost::FromDict(MVUtils::LoadDict(data, "cost")),
        MVUtils::TryLoadUlong(data, "ready_time", 0).value_or(0),
        Reward::FromDict(MVUtils::LoadDict(data, "reward")));
}

// The base constructor swaps a null cost for an empty one, so it can be dereferenced here;
// craftReward gets no such replacement and goes through the static RewardToDict.
DictPtr RushCraftAction::ToDict() const {
    DictPtr data = RushRecord::ToDict();
    data->Set("cost", rushCost->ToDict());
    data->Set("ready_time", readyTime);
    data->Set("reward", Reward::RewardToDict(craftReward));
    data->Set("slot_id", slotId);
    return data;
}

void RushCraftAction::Apply(Game& game, uint64_t utcNow) {
    // Runs before the building is looked up, so the craft is rushed even when the building is not
    // in the world.
    if (game.craftManager && game.services.crafting)
        game.services.crafting->RushCraftInstance(target, slotId);
    if (Simulated* building = FindTarget(game)) {
        Simulation& simulation = *game.simulation;
        // The slot id narrows the cancellation to this craft; CRAFTED commands of the building's
        // other slots stay queued.
        DictPtr slot = Dictionary::Create();
        slot->Set(Command::SLOT_ID, slotId);
        simulation.Router().CancelMatching(Command::TYPE::CRAFTED, target, target, slot);
        const char* state = "craftcycling";
        // The comparison is strict: with readyTime 100, a utcNow of 101 sends CRAFTED, while 100
        // keeps "craftcycling" and sends nothing.
        if (readyTime < utcNow) {
            // The craft is finished: it is collected at the next step, not after a delay of
            // its own lateness.
            simulation.Router().Send(CraftedCommand::Create(target, target, slotId));
            if (!building->GetEntity<BuildingEntity>()->CraftRewards()) state = "crafting";
        }
        building->LoadInitialState(EntityManager::BuildingActions->at(state).get());
        SpendCost(game);
    }
    RushRecord::Apply(game, utcNow);
}

void RushCraftAction::Confirm(const DictPtr& gameState) {
    ConfirmCost(gameState);
    DictPtr saved;
    const ListPtr crafts =
        MVUtils::TryLoadList(MVUtils::LoadDict(gameState, "farm"), "crafts", ListKind::Any);
    // A null list skips the loop, and the first match ends it through !saved, so later duplicates
    // stay untouched.
    for (size_t i = 0; crafts && i < crafts->Count() && !saved; ++i) {
        if (!crafts->Get(i).IsDictionary()) continue;
        DictPtr craft = crafts->Get(i).AsDictionary();
        if (MVUtils::LoadString(craft, "building_label") == target.Describe() &&
            MVUtils::TryLoadInt(craft, "slot_id") == slotId)
            saved = craft;
    }
    if (saved)
        saved->Set("ready_time", readyTime);
    else
        MVUtils::ErrorLog("RushCraftAction.Confirm - No entry for " + target.Describe());
    RushRecord::Confirm(gameState);
}

}  // namespace town
