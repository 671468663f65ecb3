/*
 * Turns the collecting of one cleared debris into a record that can be stored, replayed in the
 * running world and written into the saved game. Apply and Confirm find the debris by the same
 * target identity, one in the simulation and the other in the saved dictionary, then hand removal
 * and payment to shared helpers and finish with the base method. The reward is fixed when the
 * record is built, so both paths pay the same one.
 */
#include "gamestate/actions/DebrisCompleteAction.h"

#include <exception>
#include <utility>

#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/RecordFields.h"
#include "world/simulation/Simulation.h"

namespace town {

DebrisCompleteAction::DebrisCompleteAction(Identity target, RewardPtr reward)
    : PersistedSimulatedAction(TYPE, std::move(target), "DebrisCompleteAction"),
      reward(std::move(reward)) {}

std::shared_ptr<DebrisCompleteAction> DebrisCompleteAction::FromDict(const DictPtr& data) {
    // The drop data is no constructor argument, so it is read into the record after it exists.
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
    // Payment depends on finding the debris: a record whose debris is no longer in the world pays
    // nothing here, yet the base step still runs.
    if (debris) RemoveFromWorldAndPay(game, *debris, reward);
    PersistedSimulatedAction::Apply(game, utcNow);
}

void DebrisCompleteAction::Confirm(const DictPtr& gameState) {
    try {
        const DictPtr entry = RecordFields::SavedEntry(gameState, "debris", target);
        if (!entry) {
            MVUtils::ErrorLog("DebrisCompleteAction.Confirm - No Debris Found: " +
                              target.Describe());
            // Leaving here also skips the base confirmation.
            return;
        }
        RemoveSavedEntryAndPay(gameState, "debris", entry, reward);
        PersistedSimulatedAction::Confirm(gameState);
    } catch (const std::exception& error) {
        MVUtils::ErrorLog(Value(std::string(error.what())));
    } catch (...) {
        MVUtils::ErrorLog(Value(std::string("DebrisCompleteAction.Confirm - unknown failure")));
    }
}

}  // namespace town
