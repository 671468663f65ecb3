// The state table and state machine types every kind of world object is built with.
#pragma once

#include <tsl/ordered_map.h>

#include <memory>
#include <string>

#include "world/simulation/SimulatedStateAction.h"
#include "world/simulation/StateMachine.h"
#include "world/simulation/commands/Command.h"

namespace town {

// State objects are shared by every object of a kind; the table owns them, the machine only
// points at them.
using StateActionPtr = std::shared_ptr<SimulatedStateAction>;
// State name -> state object, in the order the setup adds them.
using StateActionTable = tsl::ordered_map<std::string, StateActionPtr>;
using StateActionMachine = StateMachine<SimulatedStateAction, Command::TYPE>;
using StateActionTablePtr = std::shared_ptr<StateActionTable>;
using StateActionMachinePtr = std::shared_ptr<StateActionMachine>;

}  // namespace town
