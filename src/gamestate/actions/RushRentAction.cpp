/*
 * Makes a building's rent due early. Apply first drops the building's waiting commands, then sets
 * the product's ready time and enters the matching state; Confirm writes the same time to the
 * save's "buildings" entry. In the record the time travels as "rent_ready_time", not "ready_time".
 */
#include "gamestate/actions/RushRentAction.h"

#include <utility>

#include "content/EntityManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/RecordFields.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/PeriodicProductionDecorator.h"

namespace town {

RushRentAction::RushRentAction(Identity target, CostPtr rushCost, uint64_t rentReadyTime)
    : RushRecord(TYPE, "RushRentAction", std::move(target), std::move(rushCost), rentReadyTime) {}

std::shared_ptr<RushRentAction> RushRentAction::FromDict(const DictPtr& data) {
    return std::make_shared<RushRentAction>(
        RecordFields::TargetOf(data), Cost::FromDict(MVUtils::LoadDict(data, "cost")),
        MVUtils::TryLoadUlong(data, "rent_ready_time", 0).value_or(0));
}

DictPtr RushRentAction::ToDict() const {
    DictPtr data = RushRecord::ToDict();
    data->Set("cost", rushCost->ToDict());
    data->Set("rent_ready_time", readyTime);
    return data;
}

void RushRentAction::Apply(Game& game, uint64_t utcNow) {
    if (Simulated* building = FindTarget(game)) {
        Simulation& simulation = *game.simulation;
        building->ClearPendingCommands();
        // Clearing pending commands does not replace cancelling in the router; both ids are the
        // building's own, so the COMPLETE it addressed to itself is dropped.
        simulation.Router().CancelMatching(Command::TYPE::COMPLETE, building->Id(), building->Id(),
                                           nullptr);
        const char* state = "active";
        // The decorator is tested before it is used, and the time is set before the state is
        // entered, so that "produced" starts with the new value.
        if (building->HasEntity<PeriodicProductionDecorator>()) {
            building->GetEntity<PeriodicProductionDecorator>()->SetProductReadyTime(readyTime);
            state = "produced";
        }
        building->EnterInitialState(EntityManager::BuildingActions->at(state).get(), simulation);
        SpendCost(game);
    }
    RushRecord::Apply(game, utcNow);
}

void RushRentAction::Confirm(const DictPtr& gameState) {
    ConfirmCost(gameState);
    if (DictPtr entry = SavedEntryOrLog(gameState, "buildings"))
        entry->Set("rent_ready_time", readyTime);
    RushRecord::Confirm(gameState);
}

}  // namespace town
