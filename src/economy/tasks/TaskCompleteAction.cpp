/*
 * Records that a finished task was collected, and carries the same result into two places: Apply
 * changes the live game, Confirm the saved game state. Both remove the task, give the reward, add
 * the pickup when there is a dropID, and set the completion count. FromDict and ToDict carry the
 * record through its saved form. The task must not be null, as every step except loading reads it
 * unchecked.
 */
#include "economy/tasks/TaskCompleteAction.h"

#include <string>
#include <utility>

#include "economy/rewards/RewardStateService.h"
#include "economy/tasks/TaskManager.h"
#include "economy/tasks/TaskRecords.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/RecordFields.h"
#include "world/simulation/Simulation.h"

namespace town {

TaskCompleteAction::TaskCompleteAction(Identity residentId, TaskPtr task, RewardPtr reward,
                                       int32_t taskCompletionCount)
    : PersistedSimulatedAction(TYPE, std::move(residentId), PICKUP_TRIGGERTYPE),
      m_pTask(std::move(task)),
      m_pReward(std::move(reward)),
      m_nTaskCompletionCount(taskCompletionCount) {}

std::shared_ptr<TaskCompleteAction> TaskCompleteAction::FromDict(const DictPtr& data) {
    auto record = std::make_shared<TaskCompleteAction>(
        RecordFields::TargetOf(data), TaskRecords::TaskOf(data),
        Reward::FromObject(data->Get("reward")),
        MVUtils::TryLoadInt(data, "task_completion_count").value_or(0));
    record->DropTargetDataFromDict(data);
    return record;
}

DictPtr TaskCompleteAction::ToDict() const {
    DictPtr data = PersistedSimulatedAction::ToDict();
    data->Set(TaskRecords::TASK_INVARIABLE, m_pTask->GetInvariableData());
    // A missing reward is written as an empty Value, so the key is present in every record.
    data->Set("reward", m_pReward ? Value(m_pReward->ToDict()) : Value());
    data->Set("task_completion_count", m_nTaskCompletionCount);
    DropTargetDataToDict(data);
    return data;
}

void TaskCompleteAction::AddMoreDataToTrigger(DictPtr& data) {
    PersistedSimulatedAction::AddMoreDataToTrigger(data);
    if (m_pReward) m_pReward->AddDataToTrigger(data);
    data->Set("task_id", m_pTask->m_nDID);
}

void TaskCompleteAction::Apply(Game& game, uint64_t utcNow) {
    PersistedSimulatedAction::Apply(game, utcNow);
    // The task manager is optional here and at the count below; the reward is still given without
    // one.
    if (game.taskManager) game.taskManager->RemoveActiveTask(m_pTask->m_nDID);
    if (m_pReward) game.ApplyReward(m_pReward, utcNow, true);
    // The pickup needs both a drop and a loaded simulation to appear in.
    if (dropID && game.simulation) AddPickup(*game.simulation);
    if (game.taskManager)
        game.taskManager->SetTaskCompletionCount(m_pTask->m_nDID, m_nTaskCompletionCount);
}

void TaskCompleteAction::Confirm(const DictPtr& gameState) {
    const ListPtr tasks = TaskRecords::SavedTasks(gameState);
    const int index = TaskRecords::FindSavedTask(tasks, m_pTask->m_nDID);
    // A negative index means the saved state no longer lists the task; the remaining steps still
    // run.
    if (index >= 0) tasks->RemoveAt(static_cast<size_t>(index));
    DictPtr farm = MVUtils::LoadDict(gameState, "farm");
    DictPtr counts = MVUtils::TryLoadDict(farm, "task_completion_counts");
    // The first completion saved for a farm creates the dictionary and attaches it, so later ones
    // find it.
    if (!counts) {
        counts = Dictionary::Create();
        farm->Set("task_completion_counts", counts);
    }
    // The count is stored as a total, not added to, so repeating this step gives the same value.
    // Did 42 with count 3 is saved as "42": 3.
    counts->Set(std::to_string(m_pTask->m_nDID), m_nTaskCompletionCount);
    if (m_pReward)
        RewardStateService::Installed().ApplyToGameState(m_pReward, GetTime(), gameState);
    // A collection that dropped nothing leaves no pickup to wait for.
    if (dropID) AddPickupToGameState(gameState);
    PersistedSimulatedAction::Confirm(gameState);
}

}  // namespace town
