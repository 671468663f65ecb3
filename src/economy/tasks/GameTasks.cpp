#include "economy/tasks/GameTasks.h"

#include "economy/tasks/TaskManager.h"
#include "gamestate/Game.h"
#include "world/simulation/Simulated.h"

namespace town {

std::optional<int32_t> GameTasks::FirstActiveTaskType(int32_t did, const Identity& id) const {
    if (!game_.taskManager) return std::nullopt;
    const auto tasks = game_.taskManager->GetActiveTasksForSimulated(did, id, true);
    if (tasks.empty() || !tasks.front() || !tasks.front()->m_pTaskData) return std::nullopt;
    return static_cast<int32_t>(tasks.front()->m_pTaskData->m_eTaskType());
}

bool GameTasks::InTask(Simulation& simulation, Simulated& resident) const {
    return game_.taskManager && game_.taskManager->GetTaskingStateForSimulated(
                                    &simulation, resident.Entity()->DefinitionId(), resident.Id(),
                                    &resident) != TaskManager::_eBlueprintTaskingState::eNone;
}

}  // namespace town
