#include "world/behaviours/KindStartState.h"

#include <utility>

namespace town {

KindStartState::KindStartState(std::string name) : name(std::move(name)) {}

void KindStartState::Enter(Simulation&, Simulated&) {}

void KindStartState::Leave(Simulation&, Simulated&) {}

bool KindStartState::Simulate(Simulation&, Simulated&, Session&) { return false; }

void KindStartState::MakeTables(const std::shared_ptr<KindStartState>& state,
                                StateActionTablePtr& actions, StateActionMachinePtr& machine) {
    auto table = std::make_shared<StateActionTable>();
    table->emplace(state->Name(), state);
    auto states = std::make_shared<StateActionMachine>();
    for (const auto& [name, action] : *table) states->AddState(action.get());
    actions = std::move(table);
    machine = std::move(states);
}

std::string KindStartState::ToString() const { return "KindStartState(" + name + ")"; }

}  // namespace town
