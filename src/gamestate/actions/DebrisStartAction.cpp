/*
 * Starts the clearing of a debris from a record that holds the finishing moment and the price.
 * Apply charges the live game and moves the debris into its clearing state, while Confirm makes
 * the matching change to the saved entry. Both use the stored completion time and never work out a
 * new one, so a replayed record ends the clearing at the same moment as the first run.
 */
#include "gamestate/actions/DebrisStartAction.h"

#include <exception>
#include <utility>

#include "content/EntityManager.h"
#include "content/ResourceManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/RecordFields.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/ClearableDecorator.h"

namespace town {

DebrisStartAction::DebrisStartAction(Identity target, uint64_t completionTime, CostPtr cost)
    : PersistedSimulatedAction(TYPE, std::move(target), "DebrisStartAction"),
      completionTime(completionTime),
      cost(std::move(cost)) {}

std::shared_ptr<DebrisStartAction> DebrisStartAction::FromDict(const DictPtr& data) {
    return std::make_shared<DebrisStartAction>(RecordFields::TargetOf(data),
                                               MVUtils::LoadUlong(data, "completion_time", 0),
                                               Cost::FromObject(data->Get("cost")));
}

DictPtr DebrisStartAction::ToDict() const {
    DictPtr data = PersistedSimulatedAction::ToDict();
    data->Set("completion_time", completionTime);
    data->Set("cost", RecordFields::CostValue(cost));
    return data;
}

void DebrisStartAction::Apply(Game& game, uint64_t utcNow) {
    Simulated* debris = game.simulation ? game.simulation->FindSimulated(target) : nullptr;
    if (debris) {
        // Commands queued earlier are dropped first, so none of them is left to act on the debris
        // once it is clearing.
        debris->ClearPendingCommands();
        // The cost is taken inside the debris check, so a record that finds no debris charges the
        // live game nothing.
        if (cost && game.resourceManager) game.resourceManager->Apply(cost, game);
        // The clearing state arms its timer first; the recorded time then holds for every later
        // entry into it.
        debris->EnterInitialState(EntityManager::DebrisActions->at("clearing").get(),
                                  *game.simulation);
        // The value is a moment, not a duration: with 5000 recorded, a replay at utcNow 9000 still
        // passes 5000.
        debris->GetEntity<ClearableDecorator>()->SetClearCompleteTime(completionTime);
    }
    PersistedSimulatedAction::Apply(game, utcNow);
}

void DebrisStartAction::Confirm(const DictPtr& gameState) {
    try {
        const DictPtr entry = RecordFields::SavedEntry(gameState, "debris", target);
        // The entry is looked up before the cost is spent, so a missing debris costs the saved
        // game nothing; the base confirmation is skipped as well.
        if (!entry) {
            MVUtils::ErrorLog("DebrisStartAction.Confirm - No Debris Found: " + target.Describe());
            return;
        }
        entry->Set("clear_complete_time", completionTime);
        if (cost) ResourceManager::ApplyCostToGameState(cost, gameState);
        PersistedSimulatedAction::Confirm(gameState);
    } catch (const std::exception& error) {
        MVUtils::ErrorLog(Value(std::string(error.what())));
    } catch (...) {
        MVUtils::ErrorLog(Value(std::string("DebrisStartAction.Confirm - unknown failure")));
    }
}

}  // namespace town
