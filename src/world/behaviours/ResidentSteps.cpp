#include "world/behaviours/ResidentSteps.h"

#include <memory>

#include "world/behaviours/BehaviourHooks.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

void ResidentSteps::SendSelf(Simulation& simulation, Simulated& simulated, Command::TYPE type,
                             uint64_t delay) {
    auto command = std::make_shared<Command>(type, simulated.Id(), simulated.Id());
    if (delay == 0)
        simulation.Router().Send(command);
    else
        simulation.Router().Send(command, delay);
}

void ResidentSteps::CancelSelf(Simulation& simulation, Simulated& simulated, Command::TYPE type) {
    simulation.Router().CancelMatching(type, simulated.Id(), simulated.Id(), nullptr);
}

void ResidentSteps::ClickOnly(Simulated& simulated) {
    simulated.InteractionState().SetInteractions(false, false, false, true, nullptr, nullptr);
}

bool ResidentSteps::HasActiveTask(Simulation& simulation, const Simulated& simulated) {
    return BehaviourHooks::HasActiveTasks &&
           BehaviourHooks::HasActiveTasks(simulation, simulated.Entity()->DefinitionId(),
                                          simulated.Id(), true);
}

void ResidentSteps::SetHomeAvailable(Simulated& simulated, bool available) {
    simulated.GetEntity<ResidentEntity>()->SetHomeAvailability(available);
}

void ResidentSteps::ResetSpeed(Simulated& simulated) {
    Value speed;
    if (simulated.Invariable().TryGetValue("base_speed", speed))
        simulated.Variable().SetItem("speed", speed);
}

void ResidentSteps::StopWalking(Simulation& simulation, Simulated& simulated) {
    simulated.Variable().SetItem("pathing", Value());
    simulated.ClearPathInfo();
    simulated.Warp(simulated.Position(), simulation);
}

}  // namespace town
