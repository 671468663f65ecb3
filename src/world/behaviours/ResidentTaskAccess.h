// What the resident task states read and change of a running task and ask of the task manager,
// the paytables and the task records, all of which live in the layers above: the economy answers.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "gamestate/Identity.h"
#include "platform/engine/Vector2.h"

namespace town {

class ResidentEntity;
class Reward;
class Simulated;
class Simulation;
class Task;

// Service: a world's Simulation::services->residentTasks. Without the service (a bare world) no
// task is seen.
class ResidentTaskAccess {
  public:
    using TaskPtr = std::shared_ptr<Task>;
    using RewardPtr = std::shared_ptr<Reward>;

    // The kinds of task, as the task manager numbers them.
    static constexpr int32_t TASK_WANDER = 0;
    static constexpr int32_t TASK_ENTER = 1;
    static constexpr int32_t TASK_STAND = 2;
    static constexpr int32_t TASK_ACTIVATE = 3;

    virtual ~ResidentTaskAccess() = default;

    // --- The task manager and the paytables ---------------------------------------------------
    // The first of the resident's active tasks, ready-to-collect ones included; null when none.
    virtual TaskPtr FirstActiveTask(Simulation& simulation, const Simulated& resident) const = 0;
    // The paytable manager lists the task did as one with a bonus paytable.
    virtual bool PaytableChecksTask(Simulation& simulation, int32_t did) const = 0;
    // One spin of the resident's first bonus paytable with the wager and the consolation reward;
    // null without a paytable or a payout.
    virtual RewardPtr SpinFirstBonusPaytable(Simulation& simulation, const ResidentEntity& resident,
                                             int32_t wager) const = 0;
    // Counts one more completion of the did and answers the new count.
    virtual int32_t IncrementCompletionCount(Simulation& simulation, int32_t did) const = 0;
    virtual void RemoveActiveTask(Simulation& simulation, int32_t did) const = 0;

    // --- The task's description --------------------------------------------------------------
    virtual int32_t Did(const Task& task) const = 0;
    // As TASK_WANDER .. TASK_ACTIVATE; other values are possible.
    virtual int32_t Type(const Task& task) const = 0;
    virtual float WanderTime(const Task& task) const = 0;
    virtual float IdleTime(const Task& task) const = 0;
    // Used when above 0.
    virtual float MovementSpeed(const Task& task) const = 0;
    virtual platform::Vector2 OffsetFromTarget(const Task& task) const = 0;
    virtual const std::string& WalkDisplayState(const Task& task) const = 0;
    virtual const std::string& IdleDisplayState(const Task& task) const = 0;
    virtual const std::string& TargetDisplayState(const Task& task) const = 0;
    virtual RewardPtr TaskReward(const Task& task) const = 0;
    virtual const std::string& FinishVoiceOver(const Task& task) const = 0;
    virtual const std::string& FinishSound(const Task& task) const = 0;
    // The description lists its did among the tasks with a bonus (its icon is not "n/a").
    virtual bool HasBonusIcon(const Task& task) const = 0;

    // --- The running task ---------------------------------------------------------------------
    virtual std::optional<Identity> Target(const Task& task) const = 0;
    // Seconds until complete at now; 0 when due. The walk holds the clock.
    virtual uint64_t TimeLeft(const Task& task, uint64_t now) const = 0;
    virtual uint64_t& StartTime(Task& task) const = 0;
    virtual uint64_t& CompleteTime(Task& task) const = 0;
    // When the walk to the target began; 0 while not walking.
    virtual uint64_t& MovingTimeStart(Task& task) const = 0;
    virtual bool& MovingToTarget(Task& task) const = 0;
    virtual bool& AtTarget(Task& task) const = 0;
    virtual std::optional<std::string>& TargetPrevDisplayState(Task& task) const = 0;

    // --- Records and reports ------------------------------------------------------------------
    // Records "tua" with the task's moved times through Simulation::ModifyGameState.
    virtual void RecordTaskUpdate(Simulation& simulation, const TaskPtr& task) const = 0;
    // Records "tca" for the collected task with its reward, completion count and drop, and
    // registers its pickup.
    virtual void RecordTaskComplete(Simulation& simulation, Simulated& resident,
                                    const TaskPtr& task, const RewardPtr& reward,
                                    int32_t completionCount,
                                    const std::optional<Identity>& dropId) const = 0;
    // The completed task reported to analytics.
    virtual void LogTaskCompleted(Simulation& simulation, int32_t did) const = 0;
};

}  // namespace town
