/*
 * Sells a building together with the residents living in it. Apply takes them out of the live
 * world and credits the sale value, and Confirm makes the matching removal in the save. The order
 * in Apply matters: residents go first, the ground is freed before paths are reset, and the
 * building itself goes last.
 */
#include "gamestate/actions/SellAction.h"

#include <memory>
#include <utility>
#include <vector>

#include "content/EntityManager.h"
#include "content/ResourceManager.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/RecordFields.h"
#include "world/simulation/FarmUnits.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

SellAction::SellAction(Identity id, CostPtr saleValue)
    : PersistedSimulatedAction(TYPE, std::move(id), "SellAction"),
      cost(saleValue ? std::move(saleValue) : std::make_shared<Cost>()) {}

// Only the building's identity is kept, so the action does not depend on the object's lifetime.
SellAction::SellAction(const Simulated& building, CostPtr saleValue)
    : SellAction(building.Id(), std::move(saleValue)) {}

std::shared_ptr<SellAction> SellAction::FromDict(const DictPtr& data) {
    return std::make_shared<SellAction>(RecordFields::TargetOf(data),
                                        Cost::FromDict(MVUtils::LoadDict(data, "cost")));
}

DictPtr SellAction::ToDict() const {
    DictPtr data = PersistedSimulatedAction::ToDict();
    data->Set("cost", cost->ToDict());
    return data;
}

void SellAction::Apply(Game& game, uint64_t utcNow) {
    Simulation* world = game.simulation.get();
    Simulated* building = world ? world->FindSimulated(target) : nullptr;
    if (building) {
        // Held while the world lets go of it.
        const std::shared_ptr<Simulated> keep = building->shared_from_this();
        // Residents are gathered first and removed in a second loop, so that removals do not
        // disturb the walk over the world's objects.
        std::vector<Simulated*> residents;
        for (const std::shared_ptr<Simulated>& object : world->GetSimulateds())
            if (const auto resident = object->GetEntity<ResidentEntity>();
                resident && resident->Residence() == target)
                residents.push_back(object.get());
        for (Simulated* resident : residents) {
            // Copied first, because the resident may be gone once the world has let go of it.
            const Identity id = resident->Id();
            world->RemoveSimulated(*resident);
            if (game.entities) game.entities->Destroy(id);
        }
        // The box is taken while the building still has its place; the footprint is cleared before
        // the path reset, so that new routes can use the freed ground.
        const AlignedBox box = building->Box();
        building->SetFootprint(world, false);
        world->ResetAllAffectedPaths(box);
        world->TryWorkerSpawnerCleanup(target);
        world->RemoveSimulated(*building);
        if (game.entities) game.entities->Destroy(target);
        if (game.resourceManager) game.resourceManager->SellFor(cost, game);
    }
    PersistedSimulatedAction::Apply(game, utcNow);
}

void SellAction::Confirm(const DictPtr& gameState) {
    FarmUnits::RemoveLivingIn(gameState, target.Describe());
    for (const auto& [resource, amount] : *cost->ResourceAmounts())
        ResourceManager::AddAmountToGameState(resource, amount, gameState);
    const ListPtr buildings =
        MVUtils::TryLoadList(MVUtils::LoadDict(gameState, "farm"), "buildings", ListKind::Any);
    // Runs backwards because RemoveAt shifts the entries behind it: with matches at 1 and 2 of
    // four, removing 2 moves entry 3 down, and 1 is still next. A null list starts at 0 and ends
    // at once. There is no early exit, so duplicates go too.
    for (size_t i = buildings ? buildings->Count() : 0; i-- > 0;) {
        const Value& entry = buildings->Get(i);
        if (entry.IsDictionary() &&
            MVUtils::LoadString(entry.AsDictionary(), "label") == target.Describe())
            buildings->RemoveAt(i);
    }
    PersistedSimulatedAction::Confirm(gameState);
}

}  // namespace town
