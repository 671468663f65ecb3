/*
 * Hands a resident its match bonus, or the news that it earned none, and keeps the two cases in
 * one record. Apply stores the bonus on the live entity and Confirm writes it to the saved unit;
 * neither pays it out. A resident that is not found is passed over and the base step still runs.
 */
#include "gamestate/actions/EarnMatchBonusAction.h"

#include <utility>

#include "gamestate/Game.h"
#include "gamestate/actions/RecordFields.h"
#include "gamestate/actions/ResidentRecords.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

EarnMatchBonusAction::EarnMatchBonusAction(Identity residentId, RewardPtr reward)
    : PersistedSimulatedAction(TYPE, std::move(residentId), "EarnMatchBonusAction"),
      reward(std::move(reward)) {}

std::shared_ptr<EarnMatchBonusAction> EarnMatchBonusAction::FromDict(const DictPtr& data) {
    return std::make_shared<EarnMatchBonusAction>(
        RecordFields::TargetOf(data), Reward::FromObject(data->Get(ResidentEntity::MATCH_BONUS)));
}

DictPtr EarnMatchBonusAction::ToDict() const {
    DictPtr data = PersistedSimulatedAction::ToDict();
    data->Set(ResidentEntity::MATCH_BONUS, reward ? Value(reward->ToDict()) : Value());
    return data;
}

void EarnMatchBonusAction::Apply(Game& game, uint64_t utcNow) {
    if (Simulated* resident = ResidentRecords::Find(game, target)) {
        // Set even when the reward is null, which replaces a bonus held from before.
        resident->GetEntity<ResidentEntity>()->SetMatchBonus(reward);
        resident->ClearPendingCommands();
        // The bonus is stored before the state is entered, so "wait_bonus" starts with it in
        // place. Without a bonus the resident stays in its current state, with its pending
        // commands cleared.
        if (reward) ResidentRecords::Enter(*resident, *game.simulation, "wait_bonus");
    }
    PersistedSimulatedAction::Apply(game, utcNow);
}

void EarnMatchBonusAction::Confirm(const DictPtr& gameState) {
    if (DictPtr entry = ResidentRecords::SavedUnit(gameState, target))
        entry->Set(ResidentEntity::MATCH_BONUS, reward ? Value(reward->ToDict()) : Value());
    PersistedSimulatedAction::Confirm(gameState);
}

}  // namespace town
