// The routing state "reflecting": sends a loaded or returning building to the state it belongs in.
#pragma once

#include <optional>

#include "world/behaviours/SimulatedBuilding.h"
#include "world/simulation/SimulatedStateActionBuildingDefault.h"
#include "world/simulation/commands/Command.h"

namespace town {

class Simulated::Building::ReflectingState : public Simulated::StateActionBuildingDefault {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    // Sends the building the command of the first routing rule its machine takes from here.
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;

    // That command, or none when the machine takes none of the rules' commands.
    static CommandPtr Route(Simulation& simulation, Simulated& simulated);
};

}  // namespace town
