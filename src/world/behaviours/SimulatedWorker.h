// The construction worker behaviour: walks to a building site, works there and walks back to
// the nearest worker spawner, where it leaves the world. It only follows commands.
#pragma once

#include "world/behaviours/SimulatedFollowingPath.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/SimulatedStateAction.h"

namespace town {

class Simulated::Worker {
  public:
    Worker() = delete;

    // Standing where it is.
    class IdleState : public Simulated::StateAction {
      public:
        void Enter(Simulation& simulation, Simulated& simulated) override;
        void Leave(Simulation& simulation, Simulated& simulated) override;
        bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
    };

    // Walking to the command's "position"; ERECT to itself on arrival.
    class MovingState : public Simulated::StateAction, public Simulated::FollowingPath {
      public:
        void Enter(Simulation& simulation, Simulated& simulated) override;
        void Leave(Simulation& simulation, Simulated& simulated) override;
        bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
    };

    // Working at the site.
    class ErectingState : public Simulated::StateAction {
      public:
        void Enter(Simulation& simulation, Simulated& simulated) override;
        void Leave(Simulation& simulation, Simulated& simulated) override;
        bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
    };

    // Walking to the nearest spawner (or staying where it is without one); finished, and so
    // removed, on arrival or when its route cannot be found.
    class ReturningState : public Simulated::StateAction, public Simulated::FollowingPath {
      public:
        void Enter(Simulation& simulation, Simulated& simulated) override;
        void Leave(Simulation& simulation, Simulated& simulated) override;
        bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
    };

    static const std::shared_ptr<IdleState> Idle;
    static const std::shared_ptr<MovingState> Moving;
    static const std::shared_ptr<ErectingState> Erecting;
    static const std::shared_ptr<ReturningState> Returning;
};

}  // namespace town
