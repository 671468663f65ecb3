/*
 * Finishes a running task at once by moving its complete time to the present and charging the
 * cost. Apply does this to the live task and the game's resources, while Confirm does it to the
 * saved dictionaries and also ends a building upgrade tied to the task. ToDict and FromDict carry
 * the task and the cost between sessions.
 */
#include "economy/tasks/TaskRushAction.h"

#include <string>
#include <utility>

#include "content/ResourceManager.h"
#include "economy/tasks/TaskManager.h"
#include "economy/tasks/TaskRecords.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/RecordFields.h"
#include "world/behaviours/BuildingUpgradingState.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/ErectableDecorator.h"

namespace town {

// An empty Cost stands in for null, because ToDict calls through m_pCost without a test.
TaskRushAction::TaskRushAction(TaskPtr task, CostPtr cost)
    : PersistedTriggerableAction(TYPE, Identity::Null()),
      m_pTask(std::move(task)),
      m_pCost(cost ? std::move(cost) : std::make_shared<Cost>()) {}

std::shared_ptr<TaskRushAction> TaskRushAction::FromDict(const DictPtr& data) {
    return std::make_shared<TaskRushAction>(TaskRecords::TaskOf(data),
                                            Cost::FromDict(MVUtils::LoadDict(data, "cost")));
}

DictPtr TaskRushAction::ToDict() const {
    DictPtr data = PersistedTriggerableAction::ToDict();
    data->Set(TaskRecords::TASK_INVARIABLE, m_pTask->GetInvariableData());
    data->Set("cost", m_pCost->ToDict());
    return data;
}

void TaskRushAction::Apply(Game& game, uint64_t utcNow) {
    PersistedTriggerableAction::Apply(game, utcNow);
    // The running task keeps its own start time and only the complete time moves to utcNow. The
    // cost below is applied even when no task of the did is running.
    if (game.taskManager)
        if (TaskPtr running = game.taskManager->GetActiveTask(m_pTask->m_nDID))
            running->UpdateModifiableData(running->m_ulStartTime, utcNow);
    if (game.resourceManager) game.resourceManager->Apply(m_pCost, game);
}

void TaskRushAction::Confirm(const DictPtr& gameState) {
    const uint64_t now = MVUtils::EpochTime();
    if (const ListPtr tasks = TaskRecords::SavedTasks(gameState)) {
        for (const Value& saved : tasks->Items()) {
            if (!saved.IsDictionary()) continue;
            const DictPtr entry = saved.AsDictionary();
            // An entry without a did gives an empty optional, which never equals a number, so it
            // is skipped. The key test keeps a complete time from being added to an entry that has
            // none.
            if (MVUtils::TryLoadInt(entry, TaskData::sDID) == m_pTask->m_nDID &&
                entry->ContainsKey(Task::sCOMPLETE_TIME))
                entry->Set(Task::sCOMPLETE_TIME, now);
        }
    }
    ResourceManager::ApplyCostToGameState(m_pCost, gameState);
    // 0 stands for no upgrade, and a task without a definition is treated the same way.
    const int32_t building =
        m_pTask->m_pTaskData ? m_pTask->m_pTaskData->m_nBuildingUpgradeDID() : 0;
    if (building > 0) FinishUpgrade(building, gameState);
    PersistedTriggerableAction::Confirm(gameState);
}

void TaskRushAction::FinishUpgrade(int32_t buildingDid, const DictPtr& gameState) const {
    // Used below without a null test: FindBuilding goes through the same running game, so a
    // building found means the game and its simulation are there.
    Game* game = TaskRecords::RunningGame();
    Simulated* building = TaskRecords::FindBuilding(buildingDid);
    if (!building) return;
    auto erectable = building->GetEntity<ErectableDecorator>();
    if (!erectable || !erectable->IsUpgrading(MVUtils::EpochTime())) return;
    const DictPtr entry = RecordFields::SavedBuilding(gameState, building->Id());
    // The callback holds entry by reference, so it may run only while this method has not
    // returned. Without a saved entry the world's upgrade still finishes and only the saved keys
    // stay as they are.
    Simulated::Building::UpgradingState::FinishNow(*game->simulation, *building,
                                                   [&entry](int32_t level) {
                                                       if (!entry) return;
                                                       entry->Remove("upgrade_finish_time");
                                                       entry->Set("upgrade_level", level);
                                                   });
}

}  // namespace town
