// The resident task states outside buildings: handing over to the task ("task_delegating"),
// wandering and idling for a wander task ("task_wander", "task_idle"), walking to the target
// ("task_moving") and standing there ("task_stand").
#pragma once

#include "world/behaviours/ResidentTaskUpdateState.h"
#include "world/behaviours/SimulatedResident.h"
#include "world/simulation/SimulatedStateAction.h"

namespace town {

// Sends the command that starts the first active task's own state; not finished.
class Simulated::Resident::TaskDelegatingState : public Simulated::StateAction {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
};

// Wanders between waypoints for the task's rounded wander time, then pauses.
class Simulated::Resident::TaskWanderState : public Simulated::Resident::TaskUpdateState {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
};

// Stands for the task's rounded idle time, then wanders again (ABORT).
class Simulated::Resident::TaskIdleState : public Simulated::Resident::TaskUpdateState {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
};

// Walks to the MOVE command's "position" with the task's clock held, following a target that
// was moved; on arrival, or when no route can be found, ReachedTarget.
class Simulated::Resident::TaskMovingState : public Simulated::Resident::TaskUpdateState {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;

    // On the target position: hidden with ENTER for an enter task, STAND for any other.
    static void ReachedTarget(Simulation& simulation, Simulated& simulated);
};

// Stands at the target; an activate task shows its display state on the target meanwhile.
class Simulated::Resident::TaskStandState : public Simulated::Resident::TaskUpdateState {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
};

}  // namespace town
