/*
 * Records the start of a task and replays it. Apply hands a fresh task to the game's task manager,
 * and Confirm adds the saved form to the farm's list and, for a task that drives a building
 * upgrade, has the running game record that upgrade as well. Both work from the task's invariable
 * data, the same form that ToDict writes.
 */
#include "economy/tasks/TaskStartAction.h"

#include <string>
#include <utility>

#include "economy/tasks/TaskManager.h"
#include "economy/tasks/TaskRecords.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/UpgradeStartAction.h"
#include "world/simulation/Simulated.h"

namespace town {

TaskStartAction::TaskStartAction(TaskPtr task)
    : PersistedSimulatedAction(TYPE, Identity::Null(), "undefined"), m_pTask(std::move(task)) {}

std::shared_ptr<TaskStartAction> TaskStartAction::FromDict(const DictPtr& data) {
    return std::make_shared<TaskStartAction>(TaskRecords::TaskOf(data));
}

DictPtr TaskStartAction::ToDict() const {
    DictPtr data = PersistedSimulatedAction::ToDict();
    data->Set(TaskRecords::TASK_INVARIABLE, m_pTask->GetInvariableData());
    return data;
}

TriggerPtr TaskStartAction::CreateTrigger(const DictPtr& /*data*/) {
    const int32_t did = m_pTask->m_nDID;
    // The did is captured by value, so the filler does not depend on this record. The object keys
    // are set by hand since the record has no world object to take them from.
    return triggerable.BuildTrigger(
        TRIGGER_TYPE,
        [did](DictPtr& more) {
            more->Set("simulated_guid", Value());
            more->Set("simulated_id", 0);
            more->Set("simulated_type", Value());
            more->Set("task_id", did);
        },
        std::nullopt, std::nullopt);
}

void TaskStartAction::Apply(Game& game, uint64_t utcNow) {
    PersistedSimulatedAction::Apply(game, utcNow);
    if (!game.taskManager) return;
    // A second Task is built because the one held here may come from FromDict, which makes it
    // without a game.
    auto task = std::make_shared<Task>(&game, m_pTask->GetInvariableData(), false);
    game.taskManager->AddActiveTask(game, task, false);
}

void TaskStartAction::Confirm(const DictPtr& gameState) {
    DictPtr farm = MVUtils::LoadDict(gameState, "farm");
    // The list is created when the farm has none, so a first task can be saved.
    MVUtils::GetOrCreateList(farm, "tasks_v2", ListKind::Any)->Add(m_pTask->GetInvariableData());
    const int32_t building =
        m_pTask->m_pTaskData ? m_pTask->m_pTaskData->m_nBuildingUpgradeDID() : 0;
    if (building > 0) {
        Game* game = TaskRecords::RunningGame();
        // A site that is found implies a running game, which is why game is used without a test.
        if (Simulated* site = TaskRecords::FindBuilding(building))
            game->ModifyGameStateSimulated(*site, std::make_shared<UpgradeStartAction>(*site));
        else
            MVUtils::WarningLog("Task " + std::to_string(m_pTask->m_nDID) + ": upgrade building " +
                                std::to_string(building) + " is not in the town");
    }
    PersistedSimulatedAction::Confirm(gameState);
}

}  // namespace town
