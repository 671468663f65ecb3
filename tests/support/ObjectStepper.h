// Runs world objects step by step for state tests, without the world's own frame loop.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/Blueprint.h"
#include "platform/engine/Vector2.h"
#include "world/simulation/Simulated.h"

namespace town {
class Session;
class Simulation;
}  // namespace town

namespace town::test {

// Objects are registered with the world's router only (not its object list or scene). A step
// is what the world's step does for its objects: route the due commands, then step each object
// in order, unregistering and dropping the ones that finish.
class ObjectStepper {
  public:
    ObjectStepper(Simulation& world, Session& session) : world(world), session(session) {}
    ~ObjectStepper();
    ObjectStepper(const ObjectStepper&) = delete;
    ObjectStepper& operator=(const ObjectStepper&) = delete;

    // An object of the blueprint's kind under that identity text, registered with the router,
    // in the blueprint's "action" state (its Enter has run).
    Simulated& Add(const std::shared_ptr<Blueprint>& blueprint, const std::string& id,
                   const platform::Vector2& position = platform::Vector2());
    // One step; returns how many objects finished in it.
    int Step();
    // Whether the object is still held (not finished).
    bool Holds(const Simulated& simulated) const;

  private:
    Simulation& world;
    Session& session;
    // Shared, as the world holds its objects, so that weak handles on them work.
    std::vector<std::shared_ptr<Simulated>> objects;
};

}  // namespace town::test
