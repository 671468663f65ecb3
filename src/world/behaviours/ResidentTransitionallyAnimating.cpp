/*
 * Plays a short animation that ends itself: Enter shows what the subclass names and schedules
 * COMPLETE, and Leave clears the display and thought.
 */
#include "world/behaviours/ResidentTransitionallyAnimating.h"

#include "world/behaviours/ResidentSteps.h"

namespace town {

using Resident = Simulated::Resident;

void Resident::TransitionallyAnimating::Enter(Simulation& simulation, Simulated& simulated) {
    simulated.command = nullptr;
    ResidentSteps::ShowAnimation(simulation, simulated, DisplayStateName(),
                                 DisplayThoughtStateName(),
                                 GetDisplayThoughtMaterial(simulation, simulated));
    ResidentSteps::ClickOnly(simulated);
    ResidentSteps::SetHomeAvailable(simulated, false);
    // The length must not be negative: the cast would turn -1 into an enormous delay and COMPLETE
    // would not come in practice.
    ResidentSteps::SendSelf(simulation, simulated, Command::TYPE::COMPLETE,
                            static_cast<uint64_t>(AnimationLength()));
}

void Resident::TransitionallyAnimating::Leave(Simulation& simulation, Simulated& simulated) {
    simulated.DisplayState("default");
    simulated.DisplayThoughtState(std::nullopt, simulation);
}

}  // namespace town
