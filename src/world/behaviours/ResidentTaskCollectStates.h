// The end of a resident task: waiting with the reward for the player's tap
// ("task_collect_reward"), which pays it out, and the cheer after it ("task_cheer_after_collect").
#pragma once

#include <cstdint>

#include "world/behaviours/ResidentBonusStates.h"
#include "world/behaviours/SimulatedFollowingPath.h"
#include "world/behaviours/SimulatedResident.h"
#include "world/simulation/SimulatedStateAction.h"

namespace town {

// Wanders with the reward in its thought bubble; the tap (leaving) collects it.
class Simulated::Resident::TaskCollectRewardState : public Simulated::StateAction,
                                                    public Simulated::FollowingPath {
  public:
    void Enter(Simulation& simulation, Simulated& simulated) override;
    void Leave(Simulation& simulation, Simulated& simulated) override;
    bool Simulate(Simulation& simulation, Simulated& simulated, Session& session) override;

    // The bonus of a task with one: a spin of the first bonus paytable plus the task's reward,
    // kept in taskBonusReward; nothing while a forced bonus is set.
    static void GenerateAndRecordTaskBonusEarned(Simulation& simulation, Simulated& simulated,
                                                 int32_t taskDid);
    // Pays the task bonus, else the task's reward, at the resident, records "tca" then "cmb",
    // and ends the task; every object refreshes its controls in any case.
    static void CollectAndRecordRewards(Simulation& simulation, Simulated& simulated);
};

// The cheer with no thought, then "reflecting".
class Simulated::Resident::TaskCheerAfterCollectState : public Simulated::Resident::CheeringState {
};

}  // namespace town
