// The resident task states' access to running tasks, the task manager, the paytables and the
// task records, over the game that owns the world.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "world/behaviours/ResidentTaskAccess.h"

namespace town {

// Lets the world layer's resident states work with economy tasks through the ResidentTaskAccess
// interface, without including the economy's own types. The class adds no fields: each call gets
// the simulation or task it works on, so one object can serve several worlds. A state typically
// finds its task with FirstActiveTask, reads the definition through the const getters, changes
// times and flags through the reference getters, and then records the result.
class TaskStateAccess : public ResidentTaskAccess {
  public:
    TaskPtr FirstActiveTask(Simulation& simulation, const Simulated& resident) const override;
    bool PaytableChecksTask(Simulation& simulation, int32_t did) const override;
    RewardPtr SpinFirstBonusPaytable(Simulation& simulation, const ResidentEntity& resident,
                                     int32_t wager) const override;
    // The returned number is the one to pass on as completionCount when the completion is
    // recorded.
    int32_t IncrementCompletionCount(Simulation& simulation, int32_t did) const override;
    void RemoveActiveTask(Simulation& simulation, int32_t did) const override;

    int32_t Did(const Task& task) const override;
    int32_t Type(const Task& task) const override;
    float WanderTime(const Task& task) const override;
    float IdleTime(const Task& task) const override;
    float MovementSpeed(const Task& task) const override;
    platform::Vector2 OffsetFromTarget(const Task& task) const override;
    const std::string& WalkDisplayState(const Task& task) const override;
    const std::string& IdleDisplayState(const Task& task) const override;
    const std::string& TargetDisplayState(const Task& task) const override;
    // Null when the task has no definition, so test it before use.
    RewardPtr TaskReward(const Task& task) const override;
    const std::string& FinishVoiceOver(const Task& task) const override;
    const std::string& FinishSound(const Task& task) const override;
    bool HasBonusIcon(const Task& task) const override;

    std::optional<Identity> Target(const Task& task) const override;
    uint64_t TimeLeft(const Task& task, uint64_t now) const override;
    // The method is const but the Task is not: these getters give write access to the task while
    // leaving the access object unchanged.
    uint64_t& StartTime(Task& task) const override;
    uint64_t& CompleteTime(Task& task) const override;
    uint64_t& MovingTimeStart(Task& task) const override;
    bool& MovingToTarget(Task& task) const override;
    bool& AtTarget(Task& task) const override;
    std::optional<std::string>& TargetPrevDisplayState(Task& task) const override;

    // Call this after the new times are set, because the record shares the task and does not copy
    // its times.
    void RecordTaskUpdate(Simulation& simulation, const TaskPtr& task) const override;
    void RecordTaskComplete(Simulation& simulation, Simulated& resident, const TaskPtr& task,
                            const RewardPtr& reward, int32_t completionCount,
                            const std::optional<Identity>& dropId) const override;
    void LogTaskCompleted(Simulation& simulation, int32_t did) const override;
};

}  // namespace town
