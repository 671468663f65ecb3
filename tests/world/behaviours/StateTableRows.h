// Reads a kind's state table and machine back as rows: the names in order, and every
// (from, command, to) transition by name.
#pragma once

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "world/behaviours/KindStates.h"
#include "world/simulation/Simulated.h"

namespace town::test {

using TransitionRow = std::tuple<std::string, Command::TYPE, std::string>;

// Every transition of the machine over its distinct state objects, each named by the first name
// the table gives it.
inline std::set<TransitionRow> Transitions(const StateActionTable& table,
                                           const StateActionMachine& machine) {
    auto nameOf = [&table](const Simulated::StateAction* state) {
        for (const auto& [name, s] : table)
            if (s.get() == state) return name;
        return std::string("?");
    };
    std::set<TransitionRow> found;
    for (Simulated::StateAction* state : machine.States())
        for (int32_t c = 0; c < Command::TYPE_COUNT; ++c) {
            Simulated::StateAction* next = nullptr;
            if (machine.Transition(state, static_cast<Command::TYPE>(c), next))
                found.emplace(nameOf(state), static_cast<Command::TYPE>(c), nameOf(next));
        }
    return found;
}

inline std::vector<std::string> Names(const StateActionTable& table) {
    std::vector<std::string> names;
    for (const auto& [name, state] : table) names.push_back(name);
    return names;
}

}  // namespace town::test
