/*
 * Finishes the clearing of a debris in two places: Apply takes it out of the running world,
 * Confirm takes its entry out of the saved game state. Both hand out the reward, add a pickup when
 * there is a drop, and end in the base class's own step. ToDict and FromDict carry the reward and
 * the drop data through the stored form of the action.
 */
#include "gamestate/DebrisCompleteAction.h"

#include <exception>
#include <utility>

#include "content/EntityManager.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/RecordFields.h"
#include "gamestate/RecordHooks.h"
#include "world/simulation/Simulation.h"

namespace town {

DebrisCompleteAction::DebrisCompleteAction(Identity target, RewardPtr reward)
    : PersistedSimulatedAction(TYPE, std::move(target), "DebrisCompleteAction"),
      reward(std::move(reward)) {}

std::shared_ptr<DebrisCompleteAction> DebrisCompleteAction::FromDict(const DictPtr& data) {
    auto record = std::make_shared<DebrisCompleteAction>(RecordFields::TargetOf(data),
                                                         Reward::FromObject(data->Get("reward")));
    record->DropTargetDataFromDict(data);
    return record;
}

DictPtr DebrisCompleteAction::ToDict() const {
    DictPtr data = PersistedSimulatedAction::ToDict();
    data->Set("reward", Reward::RewardToDict(reward));
    DropTargetDataToDict(data);
    return data;
}

void DebrisCompleteAction::Apply(Game& game, uint64_t utcNow) {
    Simulated* debris = game.simulation ? game.simulation->FindSimulated(target) : nullptr;
    // A debris that the world no longer holds gives no reward and no pickup here, but the base
    // Apply below still runs.
    if (debris) {
        Simulation& simulation = *game.simulation;
        // Held while the world lets go of it.
        const std::shared_ptr<Simulated> keep = debris->shared_from_this();
        debris->SetFootprint(&simulation, false);
        simulation.RemoveSimulated(*debris);
        if (game.entities) game.entities->Destroy(target);
        if (reward) game.ApplyReward(reward, GetTime(), true);
        if (dropID) AddPickup(simulation);
        // Goes through keep because the world and the entity manager have let go of the debris by
        // now.
        keep->ClearPendingCommands();
    }
    PersistedSimulatedAction::Apply(game, utcNow);
}

void DebrisCompleteAction::Confirm(const DictPtr& gameState) {
    try {
        const DictPtr entry = RecordFields::SavedEntry(gameState, "debris", target);
        // Returning here leaves out the reward, the pickup and the base Confirm as well, so a
        // missing entry changes nothing in the saved state.
        if (!entry) {
            MVUtils::ErrorLog("DebrisCompleteAction.Confirm - No Debris Found: " +
                              target.Describe());
            return;
        }
        MVUtils::LoadList(MVUtils::LoadDict(gameState, "farm"), "debris", ListKind::Any)
            ->Remove(Value(entry));
        if (reward) RecordHooks::ApplyRewardToGameState(reward, GetTime(), gameState);
        // A collection that dropped nothing leaves no pickup to wait for.
        if (dropID) AddPickupToGameState(gameState);
        PersistedSimulatedAction::Confirm(gameState);
    } catch (const std::exception& error) {
        MVUtils::ErrorLog(Value(std::string(error.what())));
    } catch (...) {
        MVUtils::ErrorLog(Value(std::string("DebrisCompleteAction.Confirm - unknown failure")));
    }
}

}  // namespace town
