#include "world/behaviours/KindTables.h"

#include <memory>

namespace town {

void KindTables::Make(std::span<const NamedState> named, std::span<const Transition> transitions,
                      bool friendMode, StateActionTablePtr& actions,
                      StateActionMachinePtr& machine) {
    auto table = std::make_shared<StateActionTable>();
    auto states = std::make_shared<StateActionMachine>();
    for (const auto& [name, state] : named) table->emplace(name, state);
    for (const auto& [name, state] : *table) states->AddState(state.get());
    if (!friendMode) {
        for (const auto& [from, command, to] : transitions)
            states->AddTransition(table->at(from).get(), command, table->at(to).get());
    }
    actions = std::move(table);
    machine = std::move(states);
}

}  // namespace town
