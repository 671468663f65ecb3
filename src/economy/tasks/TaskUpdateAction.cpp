/*
 * Carries a task's start and complete times into the live game and the saved state. Apply copies
 * them to the running task of the same did, and Confirm copies them to the saved entry. The record
 * holds a shared task, so the times used are those it has when each method runs.
 */
#include "economy/tasks/TaskUpdateAction.h"

#include <utility>

#include "economy/tasks/TaskManager.h"
#include "economy/tasks/TaskRecords.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"

namespace town {

TaskUpdateAction::TaskUpdateAction(TaskPtr task)
    : PersistedTriggerableAction(TYPE, Identity::Null()), m_pTask(std::move(task)) {}

std::shared_ptr<TaskUpdateAction> TaskUpdateAction::FromDict(const DictPtr& data) {
    return std::make_shared<TaskUpdateAction>(TaskRecords::TaskOf(data));
}

DictPtr TaskUpdateAction::ToDict() const {
    DictPtr data = PersistedTriggerableAction::ToDict();
    data->Set(TaskRecords::TASK_INVARIABLE, m_pTask->GetInvariableData());
    return data;
}

void TaskUpdateAction::Apply(Game& game, uint64_t utcNow) {
    PersistedTriggerableAction::Apply(game, utcNow);
    if (!game.taskManager) return;
    if (TaskPtr running = game.taskManager->GetActiveTask(m_pTask->m_nDID))
        running->UpdateModifiableData(m_pTask->m_ulStartTime, m_pTask->m_ulCompleteTime);
}

void TaskUpdateAction::Confirm(const DictPtr& gameState) {
    const ListPtr tasks = TaskRecords::SavedTasks(gameState);
    const int index = TaskRecords::FindSavedTask(tasks, m_pTask->m_nDID);
    // A null list gives index -1, so tasks is used only when it exists. FindSavedTask returns only
    // dictionary entries, which makes the AsDictionary call valid here.
    if (index >= 0) Task::UpdateModifiableDataForDict(tasks->Get(index).AsDictionary(), *m_pTask);
    PersistedTriggerableAction::Confirm(gameState);
}

}  // namespace town
