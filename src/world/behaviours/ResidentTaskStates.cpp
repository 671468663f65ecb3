#include "world/behaviours/ResidentTaskStates.h"

#include <memory>

namespace town {

using Resident = Simulated::Resident;

const std::shared_ptr<Resident::TaskDelegatingState> Resident::TaskDelegating =
    std::make_shared<TaskDelegatingState>();
const std::shared_ptr<Resident::TaskIdleState> Resident::TaskIdle =
    std::make_shared<TaskIdleState>();
const std::shared_ptr<Resident::TaskWanderState> Resident::TaskWander =
    std::make_shared<TaskWanderState>();
const std::shared_ptr<Resident::TaskMovingState> Resident::TaskMoving =
    std::make_shared<TaskMovingState>();
const std::shared_ptr<Resident::TaskStandState> Resident::TaskStand =
    std::make_shared<TaskStandState>();
const std::shared_ptr<Resident::TaskCollectRewardState> Resident::TaskCollectReward =
    std::make_shared<TaskCollectRewardState>();
const std::shared_ptr<Resident::TaskCheerAfterCollectState> Resident::TaskCheerAfterCollect =
    std::make_shared<TaskCheerAfterCollectState>();

}  // namespace town
