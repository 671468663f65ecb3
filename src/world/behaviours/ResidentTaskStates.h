// The resident task states. Each holds its place in the resident state table and does nothing
// yet; their behaviour comes with resident tasks.
#pragma once

#include "world/behaviours/SimulatedResident.h"
#include "world/simulation/SimulatedStateActionDefault.h"

namespace town {

// "task_delegating".
class Simulated::Resident::TaskDelegatingState : public Simulated::StateActionDefault {
  public:
    void Enter(Simulation&, Simulated&) override {}
};

// "task_idle".
class Simulated::Resident::TaskIdleState : public Simulated::StateActionDefault {
  public:
    void Enter(Simulation&, Simulated&) override {}
};

// "task_wander".
class Simulated::Resident::TaskWanderState : public Simulated::StateActionDefault {
  public:
    void Enter(Simulation&, Simulated&) override {}
};

// "task_moving".
class Simulated::Resident::TaskMovingState : public Simulated::StateActionDefault {
  public:
    void Enter(Simulation&, Simulated&) override {}
};

// "task_stand".
class Simulated::Resident::TaskStandState : public Simulated::StateActionDefault {
  public:
    void Enter(Simulation&, Simulated&) override {}
};

// "task_collect_reward".
class Simulated::Resident::TaskCollectRewardState : public Simulated::StateActionDefault {
  public:
    void Enter(Simulation&, Simulated&) override {}
};

// "task_cheer_after_collect".
class Simulated::Resident::TaskCheerAfterCollectState : public Simulated::StateActionDefault {
  public:
    void Enter(Simulation&, Simulated&) override {}
};

}  // namespace town
