/*
 * Entering the state drops the object's command, and the step then answers true at once, reading
 * neither simulation, object nor session.
 */
#include "world/simulation/SimulatedDisabled.h"

namespace town {

void Simulated::Disabled::DisabledState::Enter(Simulation& /*simulation*/, Simulated& simulated) {
    simulated.command = nullptr;
}

bool Simulated::Disabled::DisabledState::Simulate(Simulation& /*simulation*/,
                                                  Simulated& /*simulated*/, Session& /*session*/) {
    return true;
}

}  // namespace town
