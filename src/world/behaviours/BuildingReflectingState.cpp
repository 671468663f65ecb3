/*
 * Picks the state a building belongs in by trying commands in a fixed order and sending the first
 * one its machine accepts. The order is bonus, rent production, waiting craft goods, running
 * crafts and, last, plain activation. Route only chooses; Simulate sends, and repeats this each
 * step while the building remains here.
 */
#include "world/behaviours/BuildingReflectingState.h"

#include <vector>

#include "world/behaviours/WorldServices.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/ActivateCommand.h"
#include "world/simulation/commands/AdvanceCommand.h"
#include "world/simulation/commands/BonusRewardCommand.h"
#include "world/simulation/commands/CraftCommand.h"
#include "world/simulation/commands/ProduceCommand.h"
#include "world/simulation/entities/BuildingEntity.h"
#include "world/simulation/entities/EntityDecorator.h"
#include "world/simulation/entities/PeriodicProductionDecorator.h"

namespace town {

using Building = Simulated::Building;

void Building::ReflectingState::Enter(Simulation&, Simulated& simulated) {
    simulated.command = nullptr;
}

bool Building::ReflectingState::Simulate(Simulation& simulation, Simulated& simulated, Session&) {
    if (CommandPtr command = Route(simulation, simulated)) simulation.Router().Send(command);
    return false;
}

CommandPtr Building::ReflectingState::Route(Simulation& simulation, Simulated& simulated) {
    const Identity& id = simulated.Id();
    // Only a command the building's machine takes from its current state is sent: in a visited
    // town, whose machine has no transitions, the building stays put without a command a step.
    auto taken = [&simulated](const CommandPtr& command) {
        // Filled by the lookup but not used: only whether a transition exists matters here.
        Simulated::StateAction* next = nullptr;
        return simulated.TheMachine() &&
               simulated.TheMachine()->Transition(simulated.Action(), command->Type(), next);
    };
    if (const TaskService* tasks = ServiceOf<&GameServices::tasks>(simulation)) {
        const std::vector<int32_t> sources = tasks->MatchBonusSourcesForTarget(simulation, id);
        if (!sources.empty()) {
            CommandPtr command = BonusRewardCommand::Create(id, id, sources.front());
            // A refused command does not end the search; the next rule is tried.
            if (taken(command)) return command;
        }
    }
    if (simulated.HasEntity<PeriodicProductionDecorator>()) {
        CommandPtr command = ProduceCommand::Create(id, id);
        if (taken(command)) return command;
    }
    // Asked before running crafts, so a building with both goods and a craft under way is routed
    // by its goods.
    if (simulated.GetEntity<BuildingEntity>()->CraftRewards()) {
        CommandPtr command = AdvanceCommand::Create(id, id);
        if (taken(command)) return command;
    }
    const CraftingService* crafting = ServiceOf<&GameServices::crafting>(simulation);
    if (crafting && crafting->IsCrafting(id)) {
        CommandPtr command = CraftCommand::Create(id, id);
        if (taken(command)) return command;
    }
    CommandPtr command = ActivateCommand::Create(id, id);
    // Null when even activation is refused, and Simulate then sends nothing.
    return taken(command) ? command : nullptr;
}

}  // namespace town
