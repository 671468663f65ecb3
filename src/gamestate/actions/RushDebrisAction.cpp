/*
 * Ends a debris clearing early. Apply gives the live object its completion time and puts it in its
 * deleting state, and Confirm records the same time in the save's "debris" list. The base helpers
 * handle the cost on both sides.
 */
#include "gamestate/actions/RushDebrisAction.h"

#include <utility>

#include "content/EntityManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/RecordFields.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/ClearableDecorator.h"

namespace town {

RushDebrisAction::RushDebrisAction(Identity target, CostPtr rushCost, uint64_t readyTime)
    : RushRecord(TYPE, "RushDebrisAction", std::move(target), std::move(rushCost), readyTime) {}

std::shared_ptr<RushDebrisAction> RushDebrisAction::FromDict(const DictPtr& data) {
    return std::make_shared<RushDebrisAction>(
        RecordFields::TargetOf(data), Cost::FromDict(MVUtils::LoadDict(data, "clear_rush_cost")),
        MVUtils::TryLoadUlong(data, "ready_time", 0).value_or(0));
}

DictPtr RushDebrisAction::ToDict() const {
    DictPtr data = RushRecord::ToDict();
    data->Set("clear_rush_cost", rushCost->ToDict());
    data->Set("ready_time", readyTime);
    return data;
}

// Payment sits inside the branch, so an absent target costs the live player nothing; Confirm books
// the cost without looking at the world.
void RushDebrisAction::Apply(Game& game, uint64_t utcNow) {
    if (Simulated* debris = FindTarget(game)) {
        debris->ClearPendingCommands();
        debris->timebarMixinArgs.hasTimebar = false;
        debris->GetEntity<ClearableDecorator>()->SetClearCompleteTime(readyTime);
        debris->LoadInitialState(EntityManager::DebrisActions->at("deleting").get());
        SpendCost(game);
    }
    RushRecord::Apply(game, utcNow);
}

void RushDebrisAction::Confirm(const DictPtr& gameState) {
    ConfirmCost(gameState);
    // A missing entry is logged by the helper and comes back null; the cost has been booked by
    // then.
    if (DictPtr entry = SavedEntryOrLog(gameState, "debris"))
        entry->Set("clear_complete_time", readyTime);
    RushRecord::Confirm(gameState);
}

}  // namespace town
