// One object in the world (building, resident, debris, ...): its entity and received commands.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "platform/engine/Vector2.h"
#include "world/simulation/Command.h"
#include "world/simulation/Entity.h"

namespace town {

class Session;
class Simulation;

// So far the object's identity and the queue the CommandRouter delivers into; positions,
// state machine and presentation come with the world's fixed-step loop.
class Simulated {
  public:
    // A state of a kind of world object: one shared object per state per kind, holding no
    // per-object data.
    class StateAction {
      public:
        virtual ~StateAction() = default;
        // Runs on entering the state (at creation or after a transition).
        virtual void Enter(Simulation& simulation, Simulated& simulated) = 0;
        // Runs when a transition leaves the state, before the next state's Enter.
        virtual void Leave(Simulation& simulation, Simulated& simulated) = 0;
        // Once per step while current; true when the object is finished and leaves the world.
        virtual bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) = 0;
        // The state's plain class name, for log lines.
        virtual std::string ToString() const;
    };

    // entity must not be null.
    Simulated(Simulation& world, EntityPtr entity, const platform::Vector2& position);
    Simulated(const Simulated&) = delete;
    Simulated& operator=(const Simulated&) = delete;

    // The entity's identity.
    const Identity& Id() const { return entity->Id(); }
    // Appends a command delivered by the router.
    void Push(CommandPtr command);
    // The delivered commands not yet taken, oldest first.
    const std::deque<CommandPtr>& Commands() const { return commands; }

  private:
    EntityPtr entity;
    std::deque<CommandPtr> commands;
};

}  // namespace town
