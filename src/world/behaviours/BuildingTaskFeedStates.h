// The building states that hold and pay out the match bonus of a resident fed inside it on a
// task: "task_feed" (the bonus shown as ready) and "task_feed_collecting" (a short pause after
// the tap).
#pragma once

#include "world/behaviours/SimulatedBuilding.h"
#include "world/simulation/SimulatedStateActionBuildingDefault.h"

namespace town {

// "task_feed": remembers the source resident of BONUS_REWARD and waits for a tap.
class Simulated::Building::TaskFeedState : public Simulated::StateActionBuildingDefault {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    // Plays the opening sound and pays the bonus out.
    void Leave(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
    // The edit strip, stash and sell barred while the building or one of its residents is on a
    // task; a tap sends a click.
    void UpdateControls(Simulation& simulation, Simulated& simulated) override;

    // The task's display state (else "default"), the "bonus_ready" thought, a first-frame set-up.
    static void Setup(Simulation& simulation, Simulated& simulated);
    // Takes the source resident's bonus, drops it at the building and records "cmb" for the
    // resident; without a source resident or drops nothing is recorded.
    static void CollectAndRecordRewards(Simulation& simulation, Simulated& simulated);
};

// "task_feed_collecting": the "bonus_collect" thought for 1 s, then COMPLETE.
class Simulated::Building::TaskFeedCollectingState : public Simulated::StateActionBuildingDefault {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
};

}  // namespace town
