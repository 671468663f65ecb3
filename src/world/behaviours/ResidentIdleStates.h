// The resident states of idling, wandering and moving: "idle", "idle_full", "idle_wishing",
// "start_wander", "moving", "residing" and "wander_full".
#pragma once

#include "world/behaviours/SimulatedFollowingPath.h"
#include "world/behaviours/SimulatedResident.h"
#include "world/simulation/SimulatedStateAction.h"
#include "world/simulation/SimulatedStateActionDefault.h"

namespace town {

// The definition's initial state: a new resident's object stands in it until Load enters the
// real start state. Also the base of the two pauses, whose steps it holds.
class Simulated::Resident::IdleState : public Simulated::StateAction {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;

  protected:
    // A pause: home-available, standing "idle", until the resume check runs out.
    void EnterPause(Simulation& simulation, Simulated& simulated);
    // TASK while a task is active, else resume (a command of that type) once the check ran out.
    void SimulatePause(Simulation& simulation, Simulated& simulated, Command::TYPE resume);
    void LeavePause(Simulated& simulated);
};

// A full resident's pause: RESUME_FULL once the resume check runs out.
class Simulated::Resident::IdleFullState : public Simulated::Resident::IdleState {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
};

// A wishing resident's pause: the wish stays shown; RESUME_WISHING ends it.
class Simulated::Resident::IdleWishingState : public Simulated::Resident::IdleState {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
};

// Starts the wandering cycle, or hands over to the resident's task.
class Simulated::Resident::StartingWanderCycleState : public Simulated::StateActionDefault {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
};

// Walks to the command's "position", which stays in hand until it arrives.
class Simulated::Resident::MovingState : public Simulated::StateAction,
                                         public Simulated::FollowingPath {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
};

// Has moved into the command's "residence".
class Simulated::Resident::ResidingState : public Simulated::StateActionDefault {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
};

// A full resident walking between random waypoints, pausing now and then, until HUNGER comes
// at HungryAt.
class Simulated::Resident::WanderingFullState : public Simulated::StateAction,
                                                public Simulated::FollowingPath {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;

    // HungryAt - now in unsigned 64-bit arithmetic, so now + the delay gives HungryAt back.
    static uint64_t CalculateRemainingFullnessTime(const ResidentEntity& resident, uint64_t now);
};

}  // namespace town
