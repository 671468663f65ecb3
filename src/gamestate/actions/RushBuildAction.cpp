/*
 * Ends a construction early, in the live world and in the saved game. Apply strips the target of
 * what belongs to building work and moves it to its next state, while Confirm edits the save's
 * dictionary without touching the world. Both read the target, cost and ready time that the base
 * holds, and ToDict and FromDict have to agree on their keys.
 */
#include "gamestate/actions/RushBuildAction.h"

#include <utility>

#include "content/EntityManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/RecordFields.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/ReturnCommand.h"
#include "world/simulation/entities/ErectableDecorator.h"

namespace town {

RushBuildAction::RushBuildAction(Identity target, CostPtr rushCost, uint64_t readyTime)
    : RushRecord(TYPE, "RushBuildAction", std::move(target), std::move(rushCost), readyTime) {}

// A record without "ready_time" gets 0, which differs from INVALID_ULONG, so AddEnvelope would
// leave it at 0.
std::shared_ptr<RushBuildAction> RushBuildAction::FromDict(const DictPtr& data) {
    return std::make_shared<RushBuildAction>(
        RecordFields::TargetOf(data), Cost::FromDict(MVUtils::LoadDict(data, "rush_cost")),
        MVUtils::TryLoadUlong(data, "ready_time", 0).value_or(0));
}

DictPtr RushBuildAction::ToDict() const {
    DictPtr data = RushRecord::ToDict();
    data->Set("rush_cost", rushCost->ToDict());
    data->Set("ready_time", readyTime);
    return data;
}

// With no world or no such building, nothing changes and nothing is paid, yet the base Apply still
// runs.
void RushBuildAction::Apply(Game& game, uint64_t utcNow) {
    if (Simulated* building = FindTarget(game)) {
        Simulation& simulation = *game.simulation;
        building->ClearPendingCommands();
        building->timebarMixinArgs.hasTimebar = false;
        building->RemoveScaffolding(simulation);
        building->RemoveFence(simulation);
        building->GetEntity<ErectableDecorator>()->SetErectionCompleteTime(readyTime);
        Value employee;
        if (building->Variable().TryGetValue("employee", employee) && employee.IsObject()) {
            // The worker's own commands can be cleared only if it is found in the world, but the
            // ReturnCommand goes out by identity either way.
            if (auto worker = employee.AsObject<Identity>()) {
                if (Simulated* inWorld = simulation.FindSimulated(*worker))
                    inWorld->ClearPendingCommands();
                simulation.Router().Send(ReturnCommand::Create(building->Id(), *worker));
            }
        }
        building->EnterInitialState(EntityManager::BuildingActions->at("inactive").get(),
                                    simulation);
        building->FirstAnimate(simulation);
        SpendCost(game);
    }
    RushRecord::Apply(game, utcNow);
}

void RushBuildAction::Confirm(const DictPtr& gameState) {
    ConfirmCost(gameState);
    if (DictPtr entry = SavedEntryOrLog(gameState, "buildings"))
        entry->Set("build_finish_time", readyTime);
    RushRecord::Confirm(gameState);
}

}  // namespace town
