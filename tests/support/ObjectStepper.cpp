/*
 * Steps a list of simulated objects by hand, keeping the world's router in line with it: Add
 * registers an object, and Step or the destructor unregisters it.
 */
#include "support/ObjectStepper.h"

#include <algorithm>
#include <utility>

#include "support/WorldBlueprints.h"
#include "world/simulation/Simulation.h"

namespace town::test {

ObjectStepper::~ObjectStepper() {
    for (const auto& object : objects) world.Router().Unregister(*object);
}

Simulated& ObjectStepper::Add(const std::shared_ptr<Blueprint>& blueprint, const std::string& id,
                              const platform::Vector2& position) {
    auto object =
        std::make_shared<Simulated>(world, WorldBlueprints::Entity(blueprint, id), position);
    // The reference outlives growth of the list, since the list holds pointers; it ends when Step
    // drops the object, unless someone else shares it.
    Simulated& added = *object;
    world.Router().Register(added);
    objects.push_back(std::move(object));
    auto start = blueprint->InvariableObject<Simulated::StateAction>("action");
    added.EnterInitialState(start.get(), world);
    return added;
}

int ObjectStepper::Step() {
    world.Router().Route();
    // Iterates over a snapshot because finished objects are erased from the list inside the loop.
    // An object added meanwhile waits for the next step.
    std::vector<Simulated*> turn;
    for (const auto& object : objects) turn.push_back(object.get());
    int finished = 0;
    for (Simulated* object : turn) {
        if (!object->Simulate(world, session)) continue;
        ++finished;
        // Must precede the erase, which may free the object.
        world.Router().Unregister(*object);
        auto it = std::find_if(objects.begin(), objects.end(),
                               [object](const auto& held) { return held.get() == object; });
        objects.erase(it);
    }
    return finished;
}

bool ObjectStepper::Holds(const Simulated& simulated) const {
    return std::any_of(objects.begin(), objects.end(),
                       [&simulated](const auto& held) { return held.get() == &simulated; });
}

}  // namespace town::test
