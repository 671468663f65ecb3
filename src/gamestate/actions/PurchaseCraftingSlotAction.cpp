/*
 * Carries a slot purchase through the live game, its record and the saved game state. Apply pays
 * the cost and then adds a slot to the live building, while Confirm books the cost and then sets
 * the saved count. With slots = 3, Apply takes a building that has 2 slots to 3 by adding one,
 * whereas Confirm writes 3 whatever was saved before. The target identity finds the building on
 * both sides.
 */
#include "gamestate/actions/PurchaseCraftingSlotAction.h"

#include <utility>

#include "content/ResourceManager.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/RecordFields.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/BuildingEntity.h"
#include "world/simulation/entities/EntityDecorator.h"

namespace town {

PurchaseCraftingSlotAction::PurchaseCraftingSlotAction(Identity building, CostPtr cost,
                                                       int32_t slots)
    : PersistedSimulatedAction(TYPE, std::move(building), "PurchaseCraftingSlotAction"),
      cost(std::move(cost)),
      slots(slots) {}

std::shared_ptr<PurchaseCraftingSlotAction> PurchaseCraftingSlotAction::FromDict(
    const DictPtr& data) {
    return std::make_shared<PurchaseCraftingSlotAction>(RecordFields::TargetOf(data),
                                                        RecordFields::CostOf(data, "cost"),
                                                        MVUtils::LoadInt(data, "slots"));
}

DictPtr PurchaseCraftingSlotAction::ToDict() const {
    DictPtr data = PersistedSimulatedAction::ToDict();
    data->Set("cost", RecordFields::CostValue(cost));
    data->Set("slots", slots);
    return data;
}

void PurchaseCraftingSlotAction::Apply(Game& game, uint64_t utcNow) {
    if (game.resourceManager && cost) game.resourceManager->Apply(cost, game);
    // The slot needs a simulation, the target in it and a BuildingEntity on the target; when one
    // of these is absent, the cost is still paid and the base step still runs.
    if (Simulated* building = game.simulation ? game.simulation->FindSimulated(target) : nullptr) {
        if (building->HasEntity<BuildingEntity>())
            building->GetEntity<BuildingEntity>()->AddCraftingSlot();
    }
    PersistedSimulatedAction::Apply(game, utcNow);
}

void PurchaseCraftingSlotAction::Confirm(const DictPtr& gameState) {
    if (cost) ResourceManager::ApplyCostToGameState(cost, gameState);
    DictPtr building = RecordFields::SavedBuilding(gameState, target);
    if (!building)
        throw KeyNotFoundException("No saved building with the label " + target.Describe());
    // As an absolute count, this key keeps the same value if the record is confirmed again.
    building->Set("crafting_slots", slots);
    PersistedSimulatedAction::Confirm(gameState);
}

}  // namespace town
