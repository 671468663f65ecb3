#include "economy/tasks/TaskManager.h"

#include "foundation/MVUtils.h"

namespace town {

void TaskManager::AddActiveTask(Game& /*game*/, const TaskPtr& task, bool /*loading*/) {
    if (!task || GetActiveTask(task->m_nDID)) return;
    activeTasks.push_back(task);
}

TaskPtr TaskManager::GetActiveTask(int32_t did) const {
    for (const TaskPtr& task : activeTasks)
        if (task->m_nDID == did) return task;
    return nullptr;
}

std::vector<TaskPtr> TaskManager::GetActiveTasksForSimulated(int32_t did,
                                                             const std::optional<Identity>& id,
                                                             bool includeReadyToCollect) const {
    std::vector<TaskPtr> found;
    const uint64_t now = MVUtils::EpochTime();
    for (const TaskPtr& task : activeTasks) {
        const bool aimed = id && task->m_pTargetIdentity && *task->m_pTargetIdentity == *id;
        if (!aimed && task->m_nDID != did) continue;
        if (!includeReadyToCollect && task->GetTimeLeft(now) == 0) continue;
        found.push_back(task);
    }
    return found;
}

std::optional<std::string> TaskManager::GetActiveDisplayStateForTarget(const Identity& /*id*/,
                                                                       TaskPtr& task) const {
    task = nullptr;
    return std::nullopt;
}

std::vector<int32_t> TaskManager::GetActiveSourcesWithMatchBonusForTarget(
    Simulation& /*simulation*/, const Identity& /*id*/) const {
    return {};
}

TaskDataPtr TaskManager::GetTaskData(int32_t did) const {
    auto it = taskData.find(did);
    return it == taskData.end() ? nullptr : it->second;
}

TaskManager::TaskingState TaskManager::GetTaskingStateForSimulated(Simulation& /*simulation*/,
                                                                   int32_t /*did*/,
                                                                   const Identity& /*id*/,
                                                                   Simulated* /*simulated*/) const {
    return TaskingState::eNone;
}

}  // namespace town
