#include "world/simulation/SimulatedRushingSomething.h"

#include <memory>

#include "content/ResourceManager.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/CompleteCommand.h"
#include "world/simulation/entities/PropertyBag.h"

namespace town {

namespace {

// Any number kind: the share is written as a float but may come back from saved data as a
// double. An absent key is a KeyNotFoundException, anything else an InvalidCastException.
float RushPercent(const Simulated& simulated) {
    const Value& value = simulated.Variable().Item(Simulated::RUSH_PERCENT);
    if (!value.IsNumber()) PropertyBag::ThrowCast(Simulated::RUSH_PERCENT, value, "Single");
    return static_cast<float>(value.NumberAsDouble());
}

}  // namespace

void Simulated::RushingSomething::Enter(Simulation& simulation, Simulated& simulated) {
    // Read before anything changes: a missing share must not complete the timer for free.
    const float percent = RushPercent(simulated);
    simulated.command = nullptr;
    simulated.InteractionState().Clear();
    CancelCurrentCommands(simulation, simulated);
    simulation.Router().Send(CompleteCommand::Create(simulated.Id(), simulated.Id()));

    // A fresh cost, so proration never touches the kind's own.
    CostPtr price = Cost::Add(std::make_shared<Cost>(), GetRushCost(simulation, simulated));
    price->Prorate(percent);
    ResourceManager& resources = *simulation.resourceManager;
    if (resources.CanPay(price)) resources.Apply(std::make_shared<Cost>(*price), *simulation.game);

    simulated.rushParameters = nullptr;
}

void Simulated::RushingSomething::CancelCurrentCommands(Simulation& simulation,
                                                        Simulated& simulated) {
    simulation.Router().CancelMatching(Command::TYPE::COMPLETE, simulated.Id(), simulated.Id(),
                                       nullptr);
}

}  // namespace town
