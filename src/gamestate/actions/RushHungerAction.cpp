/*
 * Brings a resident's next hunger forward. Apply changes the live resident without loading a new
 * state for it, and Confirm hands the save to ResidentEntity instead of editing an entry here.
 */
#include "gamestate/actions/RushHungerAction.h"

#include <utility>

#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/RecordFields.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

RushHungerAction::RushHungerAction(Identity target, CostPtr rushCost, uint64_t readyTime)
    : RushRecord(TYPE, "RushHungerAction", std::move(target), std::move(rushCost), readyTime) {}

std::shared_ptr<RushHungerAction> RushHungerAction::FromDict(const DictPtr& data) {
    return std::make_shared<RushHungerAction>(
        RecordFields::TargetOf(data), Cost::FromDict(MVUtils::LoadDict(data, "rush_cost")),
        MVUtils::TryLoadUlong(data, "ready_time", 0).value_or(0));
}

DictPtr RushHungerAction::ToDict() const {
    DictPtr data = RushRecord::ToDict();
    data->Set("rush_cost", rushCost->ToDict());
    data->Set("ready_time", readyTime);
    return data;
}

void RushHungerAction::Apply(Game& game, uint64_t utcNow) {
    if (Simulated* resident = FindTarget(game)) {
        resident->ClearPendingCommands();
        resident->timebarMixinArgs.hasTimebar = false;
        // Moves the hunger moment itself: with a readyTime of 500 the resident is hungry from 500,
        // whatever time was set before.
        resident->GetEntity<ResidentEntity>()->SetHungryAt(readyTime);
        SpendCost(game);
    }
    RushRecord::Apply(game, utcNow);
}

void RushHungerAction::Confirm(const DictPtr& gameState) {
    ConfirmCost(gameState);
    // The save takes GetTime() while Apply uses readyTime; the two agree when AddEnvelope filled
    // in an unset ready time.
    ResidentEntity::UpdateHungerTimeInGameState(gameState, target, GetTime());
    RushRecord::Confirm(gameState);
}

}  // namespace town
