/*
 * Moves a finished craft from its slot to the building's waiting rewards, without paying the
 * player yet. Apply does this with the crafting manager and the building in the world, and Confirm
 * with the saved "crafts" list and the saved building. The slot id ties the steps together, since
 * one building can have crafts in several slots. The waiting reward is what CraftCollectAction
 * later clears.
 */
#include "economy/crafting/CraftCompleteAction.h"

#include <utility>

#include "economy/crafting/CraftRecords.h"
#include "economy/crafting/CraftingManager.h"
#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/RecordFields.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/Command.h"
#include "world/simulation/entities/BuildingEntity.h"
#include "world/simulation/entities/EntityDecorator.h"

namespace town {

CraftCompleteAction::CraftCompleteAction(Identity building, RewardPtr reward, int32_t slotId)
    : PersistedSimulatedAction(TYPE, std::move(building), "CraftCompleteAction"),
      reward(std::move(reward)),
      slotId(slotId) {}

std::shared_ptr<CraftCompleteAction> CraftCompleteAction::FromDict(const DictPtr& data) {
    const Value* reward = data->Find("reward");
    return std::make_shared<CraftCompleteAction>(RecordFields::TargetOf(data),
                                                 reward ? Reward::FromObject(*reward) : nullptr,
                                                 MVUtils::LoadInt(data, "slot_id"));
}

DictPtr CraftCompleteAction::ToDict() const {
    DictPtr data = PersistedSimulatedAction::ToDict();
    data->Set("reward", reward ? Value(reward->ToDict()) : Value());
    data->Set("slot_id", slotId);
    return data;
}

void CraftCompleteAction::AddMoreDataToTrigger(DictPtr& data) {
    PersistedSimulatedAction::AddMoreDataToTrigger(data);
    if (reward) reward->AddDataToTrigger(data);
}

void CraftCompleteAction::Apply(Game& game, uint64_t utcNow) {
    if (!game.craftManager) throw NullReferenceException("The game has no crafting manager.");
    game.craftManager->RemoveCraftingInstance(target, slotId);
    Simulated* building = game.simulation ? game.simulation->FindSimulated(target) : nullptr;
    // Without a building in the world there is no queue, entity or state to update, so only the
    // manager's craft is removed before the base step.
    if (!building) {
        PersistedSimulatedAction::Apply(game, utcNow);
        return;
    }
    // The slot id narrows the cancelling to one craft. When slot 0 of a building finishes, the
    // CRAFTED still queued for its slot 1 stays; one left behind for slot 0 would arrive for a
    // craft that is gone.
    DictPtr slot = Dictionary::Create();
    slot->Set(Command::SLOT_ID, slotId);
    game.simulation->Router().CancelMatching(Command::TYPE::CRAFTED, target, target, slot);
    if (building->HasEntity<BuildingEntity>())
        building->GetEntity<BuildingEntity>()->CraftingComplete(reward);
    // Entered last, so that the display is picked with the craft removed and the reward already
    // waiting.
    EnterReflectingState(*building, *game.simulation);
    PersistedSimulatedAction::Apply(game, utcNow);
}

void CraftCompleteAction::Confirm(const DictPtr& gameState) {
    DictPtr farm = MVUtils::LoadDict(gameState, "farm");
    if (const Value* stored = farm->Find("crafts"); stored && stored->IsList()) {
        ListPtr crafts = stored->AsList();
        for (size_t i = 0; i < crafts->Count(); ++i) {
            const Value& entry = crafts->Get(i);
            const DictPtr saved = entry.IsDictionary() ? entry.AsDictionary() : nullptr;
            // An entry matches by building and slot together. INT32_MIN stands in for a missing
            // "slot_id", so that such an entry is not mistaken for slot 0.
            if (saved && MVUtils::LoadString(saved, "building_label") == target.Describe() &&
                MVUtils::LoadInt(saved, "slot_id", INT32_MIN) == slotId) {
                // The loop must stop here: the removal shifts later entries down and ends the use
                // of the entry reference.
                crafts->RemoveAt(i);
                break;
            }
        }
    }
    DictPtr building = RecordFields::SavedBuilding(gameState, target);
    if (!building)
        throw KeyNotFoundException("No saved building with the label " + target.Describe());
    // The older key is looked at only when "craft_rewards" is absent. A "craft_rewards" that is
    // present but null counts as nothing waiting and does not fall back to the older key.
    const Value* waiting = building->Find("craft_rewards");
    if (!waiting) waiting = building->Find("craft.rewards");
    const RewardPtr saved = waiting && !waiting->IsNull() ? Reward::FromObject(*waiting) : nullptr;
    // The carrier holds nothing but the new reward's thought icon. Standing first in the sum, it
    // gives that sum a real operand even when this record has no reward.
    auto carrier =
        std::make_shared<Reward>(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                 nullptr, false, reward ? reward->ThoughtIcon() : std::nullopt);
    // The reward already waiting is part of the sum, because the Set below replaces the whole
    // entry. With 5 of a resource waiting and 3 in this record, 8 are saved.
    RewardPtr sum = Reward::Sum(Reward::Sum(carrier, reward), saved);
    building->Set("craft_rewards", Value(sum->ToDict()));
    PersistedSimulatedAction::Confirm(gameState);
}

}  // namespace town
