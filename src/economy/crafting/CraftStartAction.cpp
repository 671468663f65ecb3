/*
 * Starts a craft in one slot of a building and plans its end. Apply adds the craft to the crafting
 * manager, charges the cost and queues the CRAFTED command, whereas Confirm charges the saved game
 * and adds an entry to its "crafts" list. Both first make sure that the slot is free, and a taken
 * slot costs nothing. CraftCompleteAction later undoes the slot's part in both places, finding it
 * by building and slot id.
 */
#include "economy/crafting/CraftStartAction.h"

#include <utility>

#include "content/ResourceManager.h"
#include "economy/crafting/CraftRecords.h"
#include "economy/crafting/CraftingInstance.h"
#include "economy/crafting/CraftingManager.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/RecordFields.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/CraftedCommand.h"

namespace town {

CraftStartAction::CraftStartAction(Identity building, RewardPtr reward, int32_t recipeId,
                                   CostPtr craftingCost, uint64_t readyTime, int32_t slotId)
    : PersistedSimulatedAction(TYPE, std::move(building), "CraftStartAction"),
      reward(std::move(reward)),
      recipeId(recipeId),
      craftingCost(std::move(craftingCost)),
      readyTime(readyTime),
      slotId(slotId) {}

std::shared_ptr<CraftStartAction> CraftStartAction::FromDict(const DictPtr& data) {
    // A missing "ready_time" becomes 0, which Apply treats as already past, so CRAFTED is then
    // sent without delay.
    return std::make_shared<CraftStartAction>(
        RecordFields::TargetOf(data), Reward::FromObject(data->Get("reward")),
        MVUtils::LoadInt(data, "recipe_id"), RecordFields::CostOf(data, "cost"),
        MVUtils::TryLoadUlong(data, "ready_time", 0).value_or(0),
        MVUtils::LoadInt(data, "slot_id"));
}

DictPtr CraftStartAction::ToDict() const {
    DictPtr data = PersistedSimulatedAction::ToDict();
    data->Set("ready_time", readyTime);
    data->Set("cost", RecordFields::CostValue(craftingCost));
    data->Set("recipe_id", recipeId);
    data->Set("slot_id", slotId);
    data->Set("reward", reward ? Value(reward->ToDict()) : Value());
    return data;
}

void CraftStartAction::AddMoreDataToTrigger(DictPtr& data) {
    PersistedSimulatedAction::AddMoreDataToTrigger(data);
    if (reward) reward->AddDataToTrigger(data);
    data->Set("recipe_id", recipeId);
    data->Set("notification_time", MVUtils::EpochToDateTime(readyTime).ToString());
    // The label names the building but not the slot, so crafts in two slots of one building share
    // it.
    data->Set("notification_label", "craft:" + target.Describe());
}

void CraftStartAction::Apply(Game& game, uint64_t utcNow) {
    if (!game.craftManager) throw NullReferenceException("The game has no crafting manager.");
    auto craft = std::make_shared<CraftingInstance>(target, slotId, readyTime, recipeId, reward);
    // The manager is asked before anything is charged, and its refusal is the test for a taken
    // slot. The log below can then use the craft already held there.
    if (!game.craftManager->AddCraftingInstance(craft)) {
        MVUtils::DebugLog("invalid action: " + std::string(TriggerTypeName()));
        MVUtils::DebugLog("crafting state: " +
                          game.craftManager->GetCraftingInstance(target, slotId)->ToString());
        MVUtils::ErrorLog(
            "we are about to apply a crafting state that does not create a valid "
            "state");
        // A refused start still goes through the base step, but returns before the cost, the state
        // change and the command.
        PersistedSimulatedAction::Apply(game, utcNow);
        return;
    }
    if (game.resourceManager && craftingCost) game.resourceManager->Apply(craftingCost, game);
    if (Simulated* building = game.simulation ? game.simulation->FindSimulated(target) : nullptr) {
        EnterReflectingState(*building, *game.simulation);
        CommandPtr crafted = CraftedCommand::Create(target, target, slotId);
        // Both times are unsigned, so the subtraction is made only when the ready time lies ahead.
        // Ready at 1000 with now at 940 gives a delay of 60; ready at 900 would wrap round to a
        // huge delay, so that command goes out at once.
        if (readyTime > utcNow)
            game.simulation->Router().Send(crafted, readyTime - utcNow);
        else
            game.simulation->Router().Send(crafted);
    }
    PersistedSimulatedAction::Apply(game, utcNow);
}

void CraftStartAction::Confirm(const DictPtr& gameState) {
    DictPtr farm = MVUtils::LoadDict(gameState, "farm");
    // A farm without "crafts" gets the list here, so the entry added below becomes part of the
    // saved farm.
    ListPtr crafts = MVUtils::GetOrCreateList(farm, "crafts", ListKind::Any);
    bool taken = false;
    for (const Value& entry : *crafts) {
        const DictPtr saved = entry.IsDictionary() ? entry.AsDictionary() : nullptr;
        // The INT32_MIN default keeps an entry without "slot_id" from blocking slot 0.
        if (saved && MVUtils::LoadString(saved, "building_label") == target.Describe() &&
            MVUtils::LoadInt(saved, "slot_id", INT32_MIN) == slotId)
            taken = true;
    }
    if (taken) {
        MVUtils::ErrorLog("The saved crafts already hold slot " + std::to_string(slotId) + " of " +
                          target.Describe() + ": the craft is not saved again");
    } else {
        // The cost and the entry belong to the same branch, so confirming one start twice while
        // its entry is still there spends once and saves one craft.
        if (craftingCost) ResourceManager::ApplyCostToGameState(craftingCost, gameState);
        DictPtr entry = Dictionary::Create();
        // CraftCompleteAction::Confirm finds the entry again by "building_label" and "slot_id", so
        // both keys and the label's form must stay the same in the two actions.
        entry->Set("building_label", target.Describe());
        entry->Set("ready_time", readyTime);
        entry->Set("recipe_id", recipeId);
        entry->Set("slot_id", slotId);
        entry->Set("reward", reward ? Value(reward->ToDict()) : Value());
        crafts->Add(entry);
    }
    PersistedSimulatedAction::Confirm(gameState);
}

}  // namespace town
