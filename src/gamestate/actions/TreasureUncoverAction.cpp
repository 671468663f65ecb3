/*
 * Replays and saves the start of a dig, with the completion time fixed in the record. Apply puts
 * the chest in the world into the "uncovering" state; Confirm writes the same time to its saved
 * entry. In both, a chest that is not found is passed over and the base step still runs.
 */
#include "gamestate/actions/TreasureUncoverAction.h"

#include <exception>
#include <utility>

#include "content/EntityManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/RecordFields.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/TreasureEntity.h"

namespace town {

TreasureUncoverAction::TreasureUncoverAction(Identity target, uint64_t completionTime)
    : PersistedSimulatedAction(TYPE, std::move(target), "TreasureUncoverAction"),
      completionTime(completionTime) {}

std::shared_ptr<TreasureUncoverAction> TreasureUncoverAction::FromDict(const DictPtr& data) {
    return std::make_shared<TreasureUncoverAction>(
        RecordFields::TargetOf(data), RecordFields::RequiredTime(data, "completion_time"));
}

DictPtr TreasureUncoverAction::ToDict() const {
    DictPtr data = PersistedSimulatedAction::ToDict();
    data->Set("completion_time", completionTime);
    return data;
}

void TreasureUncoverAction::Apply(Game& game, uint64_t utcNow) {
    Simulated* chest = game.simulation ? game.simulation->FindSimulated(target) : nullptr;
    if (chest) {
        // Commands still queued for the chest are dropped first, so that none of them is left to
        // act on it in the new state.
        chest->ClearPendingCommands();
        // With the time set first the state resumes the dig instead of starting a new one.
        chest->GetEntity<TreasureEntity>()->SetClearCompleteTime(completionTime);
        chest->EnterInitialState(EntityManager::TreasureActions->at("uncovering").get(),
                                 *game.simulation);
    }
    PersistedSimulatedAction::Apply(game, utcNow);
}

void TreasureUncoverAction::Confirm(const DictPtr& gameState) {
    // A standard exception ends in the log instead of reaching the caller, and the base Confirm is
    // skipped when an earlier step threw.
    try {
        if (const DictPtr entry = RecordFields::SavedEntry(gameState, "treasure", target))
            entry->Set("clear_complete_time", completionTime);
        PersistedSimulatedAction::Confirm(gameState);
    } catch (const std::exception& error) {
        MVUtils::ErrorLog(Value(std::string(error.what())));
    }
}

}  // namespace town
