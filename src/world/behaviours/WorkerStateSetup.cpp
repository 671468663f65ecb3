/*
 * Builds the workers' state table, then a machine from that table and a list of named transitions.
 * One path through the rows is idle, MOVE to moving, ERECT to erecting, RETURN to returning,
 * COMPLETE to idle. RETURN is also accepted in idle and moving, so a worker can be sent back
 * before it reaches the site.
 */
#include "world/behaviours/WorkerStateSetup.h"

#include <tuple>
#include <utility>

#include "world/behaviours/SimulatedWorker.h"

namespace town {

void WorkerStateSetup::Generate(StateActionTablePtr& actions, StateActionMachinePtr& machine) {
    using W = Simulated::Worker;
    auto table = std::make_shared<StateActionTable>();
    auto states = std::make_shared<StateActionMachine>();
    table->emplace("idle", W::Idle);
    table->emplace("moving", W::Moving);
    table->emplace("erecting", W::Erecting);
    table->emplace("returning", W::Returning);
    // The machine gets raw pointers; the table and the statics of Simulated::Worker own the
    // states.
    for (const auto& [name, state] : *table) states->AddState(state.get());

    using T = Command::TYPE;
    // clang-format off
    const std::tuple<const char*, T, const char*> transitions[] = {
        {"idle",      T::MOVE,     "moving"},
        {"idle",      T::RETURN,   "returning"},
        {"idle",      T::ERECT,    "erecting"},
        {"moving",    T::ERECT,    "erecting"},
        {"moving",    T::COMPLETE, "idle"},
        {"moving",    T::RETURN,   "returning"},
        {"returning", T::COMPLETE, "idle"},
        {"erecting",  T::ERECT,    "erecting"},
        {"erecting",  T::COMPLETE, "idle"},
        {"erecting",  T::RETURN,   "returning"},
    };
    // clang-format on
    for (const auto& [from, command, to] : transitions)
        states->AddTransition(table->at(from).get(), command, table->at(to).get());
    actions = std::move(table);
    machine = std::move(states);
}

}  // namespace town
