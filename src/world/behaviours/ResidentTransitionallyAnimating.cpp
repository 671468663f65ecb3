#include "world/behaviours/ResidentTransitionallyAnimating.h"

#include "world/behaviours/ResidentSteps.h"

namespace town {

using Resident = Simulated::Resident;

void Resident::TransitionallyAnimating::Enter(Simulation& simulation, Simulated& simulated) {
    simulated.command = nullptr;
    simulated.DisplayState(DisplayStateName());
    if (const std::optional<std::string> material =
            GetDisplayThoughtMaterial(simulation, simulated))
        simulated.DisplayThoughtState(material, DisplayThoughtStateName(), simulation);
    else
        simulated.DisplayThoughtState(DisplayThoughtStateName(), simulation);
    ResidentSteps::ClickOnly(simulated);
    ResidentSteps::SetHomeAvailable(simulated, false);
    ResidentSteps::SendSelf(simulation, simulated, Command::TYPE::COMPLETE,
                            static_cast<uint64_t>(AnimationLength()));
}

void Resident::TransitionallyAnimating::Leave(Simulation& simulation, Simulated& simulated) {
    simulated.DisplayState("default");
    simulated.DisplayThoughtState(std::nullopt, simulation);
}

}  // namespace town
