// The resident task states inside a building: "task_enter" (hidden until the task is done) and
// "task_enter_feed" (fed inside, the bonus paid out at the building).
#pragma once

#include <cstdint>

#include "world/behaviours/ResidentTaskUpdateState.h"
#include "world/behaviours/SimulatedResident.h"

namespace town {

// Hidden far away while the task's clock runs; its wishes are not shown.
class Simulated::Resident::TaskEnterState : public Simulated::Resident::TaskUpdateState {
  public:
    // The common entry, then out of sight at the target and the arrival rule.
    void Enter(Simulation& simulation, Simulated& simulated) override;
    // Back at the target's point (the residence's when the target is gone).
    void Leave(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
    void ShowNewHungerResource(Simulation&, Simulated&, int32_t) override {}

    // No interactions, invisible, no walk or thought, moved far off, at the target, arrived.
    static void GoInside(Simulation& simulation, Simulated& simulated);
    // Warps the resident onto the target's point plus offset, else onto its residence's point.
    static void ComeOut(Simulation& simulation, Simulated& simulated);
};

// Fed inside the building: eats the wished good when the player holds one, earns the feeding
// bonus and hands it to the building; without the good asks for the inventory and goes back.
class Simulated::Resident::TaskEnterFeedState : public Simulated::Resident::TaskUpdateState {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    // The common step; back to "task_enter" once no bonus waits.
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;
    void ShowNewHungerResource(Simulation&, Simulated&, int32_t) override {}

    // The feeding bonus, as a resident fed outside earns it.
    static void GenerateAndRecordBonusEarned(Simulation& simulation, Simulated& simulated,
                                             int32_t fedId);
    // The good spent, its reward dropped at the target building and "fu" recorded.
    static void SpawnAndRecordRewards(Simulation& simulation, Simulated& simulated);
};

}  // namespace town
