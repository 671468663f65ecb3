/*
 * Answers questions about tasks by asking the game's TaskManager and reducing its answer to plain
 * values. The manager is looked up in the game on each call, and a game without one gets the empty
 * answer: none, false, 0 or an empty list. Callers therefore need no check of their own.
 * TaskDisplayState is the one that also writes, leaving a note on the task it finds.
 */
#include "economy/tasks/GameTasks.h"

#include "economy/tasks/TaskManager.h"
#include "gamestate/Game.h"
#include "world/simulation/Simulated.h"

namespace town {

std::optional<std::string> GameTasks::TaskDisplayState(const Identity& building,
                                                       const std::string& returnState) {
    if (!game_.taskManager) return std::nullopt;
    // Handed to the manager's call to be filled in, so the state and the task it belongs to come
    // from the same lookup.
    TaskPtr task;
    std::optional<std::string> state =
        game_.taskManager->GetActiveDisplayStateForTarget(building, task);
    // All conditions must hold before anything is written: a task whose resident is still on its
    // way leaves the building's look and the remembered state untouched.
    if (!task || !task->m_bAtTarget || !state || state->empty()) return std::nullopt;
    task->m_sTargetPrevDisplayState = returnState;
    return state;
}

bool GameTasks::HasActiveTasks(int32_t did, const std::optional<Identity>& id,
                               bool includeReadyToCollect) const {
    return game_.taskManager &&
           !game_.taskManager->GetActiveTasksForSimulated(did, id, includeReadyToCollect).empty();
}

std::vector<int32_t> GameTasks::MatchBonusSourcesForTarget(Simulation& world,
                                                           const Identity& building) const {
    return game_.taskManager
               ? game_.taskManager->GetActiveSourcesWithMatchBonusForTarget(world, building)
               : std::vector<int32_t>{};
}

std::optional<std::string> GameTasks::TaskName(int32_t did) const {
    // The name is copied out of the description, so the result stays valid whatever happens to the
    // task data later.
    TaskDataPtr data = game_.taskManager ? game_.taskManager->GetTaskData(did, false) : nullptr;
    return data ? std::optional<std::string>(data->m_sName()) : std::nullopt;
}

std::optional<uint64_t> GameTasks::ActiveTaskTimeLeft(int32_t did) const {
    TaskPtr task = game_.taskManager ? game_.taskManager->GetActiveTask(did) : nullptr;
    return task ? std::optional<uint64_t>(task->GetTimeLeft()) : std::nullopt;
}

size_t GameTasks::ActiveTaskCountForSimulated(int32_t simulatedDid) const {
    // Without an identity the count covers the did as a whole, and the true includes tasks that
    // are finished but not yet collected.
    return game_.taskManager
               ? game_.taskManager->GetActiveTasksForSimulated(simulatedDid, std::nullopt, true)
                     .size()
               : 0;
}

std::optional<int32_t> GameTasks::FirstActiveTaskType(int32_t did, const Identity& id) const {
    if (!game_.taskManager) return std::nullopt;
    const auto tasks = game_.taskManager->GetActiveTasksForSimulated(did, id, true);
    // Only the first task in the manager's order is looked at; if it has no description the answer
    // is none, even when later tasks have one.
    if (tasks.empty() || !tasks.front() || !tasks.front()->m_pTaskData) return std::nullopt;
    return static_cast<int32_t>(tasks.front()->m_pTaskData->m_eTaskType());
}

bool GameTasks::InTask(Simulation& simulation, Simulated& resident) const {
    return game_.taskManager && game_.taskManager->GetTaskingStateForSimulated(
                                    &simulation, resident.Entity()->DefinitionId(), resident.Id(),
                                    &resident) != TaskManager::_eBlueprintTaskingState::eNone;
}

}  // namespace town
