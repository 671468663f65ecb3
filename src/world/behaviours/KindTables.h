// Builds a kind's state table and state machine from its named states and its transitions.
#pragma once

#include <span>
#include <tuple>
#include <utility>

#include "world/behaviours/KindStates.h"

namespace town {

class KindTables {
  public:
    using NamedState = std::pair<const char*, StateActionPtr>;
    // From, command, to: by the table's names.
    using Transition = std::tuple<const char*, Command::TYPE, const char*>;

    // Replaces actions with a new table of the named states in order and machine with a new
    // machine holding each state object once, in the table's order, with the transitions in
    // order; friendMode (a visited town) adds none, so every command is dropped. A transition
    // naming a state the table lacks is an std::out_of_range.
    static void Make(std::span<const NamedState> named, std::span<const Transition> transitions,
                     bool friendMode, StateActionTablePtr& actions, StateActionMachinePtr& machine);
};

}  // namespace town
