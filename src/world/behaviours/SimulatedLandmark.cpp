/*
 * Places a landmark in one of three states chosen from its purchase and activation data, and
 * switches its display as the states change. Each state enters through Show and leaves through
 * Rest, and Simulate does no work in any of them. Leaving the unpurchased state is the one step
 * that writes to the entity.
 */
#include "world/behaviours/SimulatedLandmark.h"

#include <optional>
#include <string>

#include "content/EntityManager.h"
#include "world/behaviours/KindLoad.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/ActivatableDecorator.h"
#include "world/simulation/entities/PurchasableDecorator.h"

namespace town {

using Landmark = Simulated::Landmark;

// The state classes declare no data of their own, which is what lets one object of each serve
// every landmark at once.
const std::shared_ptr<Landmark::UnpurchasedState> Landmark::Unpurchased =
    std::make_shared<Landmark::UnpurchasedState>();
const std::shared_ptr<Landmark::InactiveState> Landmark::Inactive =
    std::make_shared<Landmark::InactiveState>();
const std::shared_ptr<Landmark::ActiveState> Landmark::Active =
    std::make_shared<Landmark::ActiveState>();

namespace {

// Every landmark state's entry: the command dropped, the display state shown, no bubble.
void Show(Simulation& simulation, Simulated& simulated, const char* displayState) {
    simulated.command = nullptr;
    // The bubble is touched only on objects that have a controller for it.
    if (simulated.ThoughtDisplayController())
        simulated.DisplayThoughtState(std::nullopt, simulation);
    simulated.DisplayState(std::string(displayState));
}

// Every landmark state's exit.
void Rest(Simulation& simulation, Simulated& simulated) {
    if (simulated.ThoughtDisplayController())
        simulated.DisplayThoughtState(std::nullopt, simulation);
    simulated.DisplayState(std::string("default"));
}

}  // namespace

std::shared_ptr<Simulated> Landmark::Load(const EntityPtr& landmarkEntity, Simulation& simulation,
                                          const platform::Vector2& position, uint64_t) {
    // The purchase is tested first and outranks the activation: not bought with activation 500
    // gives "unpurchased", bought with 500 gives "active", bought with 0 gives "inactive". The
    // activation is compared with 0 and not with the clock, so the time argument goes unused. Both
    // decorators are used without a null test, so the entity must carry them.
    const char* state = "inactive";
    if (!landmarkEntity->GetDecorator<PurchasableDecorator>()->Purchased())
        state = "unpurchased";
    else if (landmarkEntity->GetDecorator<ActivatableDecorator>()->Activated() != 0)
        state = "active";
    return KindLoad::Place(landmarkEntity, simulation, *EntityManager::LandmarkActions, state,
                           position);
}

void Landmark::UnpurchasedState::Enter(Simulation& simulation, Simulated& simulated) {
    // Looks the same as the inactive state; the two differ only in what Leave does.
    Show(simulation, simulated, "inactive");
}

void Landmark::UnpurchasedState::Leave(Simulation& simulation, Simulated& simulated) {
    Rest(simulation, simulated);
    // Once this is set, Load no longer picks "unpurchased" for the entity.
    simulated.GetEntity<PurchasableDecorator>()->SetPurchased(true);
}

bool Landmark::UnpurchasedState::Simulate(Simulation&, Simulated&, Session&) { return false; }

void Landmark::InactiveState::Enter(Simulation& simulation, Simulated& simulated) {
    Show(simulation, simulated, "inactive");
}

void Landmark::InactiveState::Leave(Simulation& simulation, Simulated& simulated) {
    Rest(simulation, simulated);
}

bool Landmark::InactiveState::Simulate(Simulation&, Simulated&, Session&) { return false; }

void Landmark::ActiveState::Enter(Simulation& simulation, Simulated& simulated) {
    Show(simulation, simulated, "active");
}

void Landmark::ActiveState::Leave(Simulation& simulation, Simulated& simulated) {
    Rest(simulation, simulated);
}

bool Landmark::ActiveState::Simulate(Simulation&, Simulated&, Session&) { return false; }

}  // namespace town
