/*
 * Joins the four task records to the record registry and holds the steps they share. Reading a
 * record goes through TaskOf, changing the saved state goes through SavedTasks and FindSavedTask,
 * and reaching the live world goes through RunningGame and FindBuilding. The lookups report a
 * missing part as null or -1, so callers test the result before using it.
 */
#include "economy/tasks/TaskRecords.h"

#include "economy/tasks/TaskCompleteAction.h"
#include "economy/tasks/TaskRushAction.h"
#include "economy/tasks/TaskStartAction.h"
#include "economy/tasks/TaskUpdateAction.h"
#include "foundation/MVUtils.h"
#include "foundation/ServiceRegistry.h"
#include "gamestate/Game.h"
#include "gamestate/PersistedActionBuffer.h"
#include "gamestate/RecordReader.h"
#include "gamestate/RunningGameService.h"
#include "world/simulation/Simulation.h"

namespace town {

void TaskRecords::Register() {
    using Action = PersistedActionBuffer::PersistedAction;
    Action::InstallReader(TaskStartAction::TYPE, ReaderOf<TaskStartAction>());
    Action::InstallReader(TaskUpdateAction::TYPE, ReaderOf<TaskUpdateAction>());
    Action::InstallReader(TaskCompleteAction::TYPE, ReaderOf<TaskCompleteAction>());
    Action::InstallReader(TaskRushAction::TYPE, ReaderOf<TaskRushAction>());
}

TaskPtr TaskRecords::TaskOf(const DictPtr& data) {
    return std::make_shared<Task>(nullptr, MVUtils::LoadDict(data, TASK_INVARIABLE), true);
}

ListPtr TaskRecords::SavedTasks(const DictPtr& gameState) {
    return MVUtils::TryLoadList(MVUtils::LoadDict(gameState, "farm"), "tasks_v2", ListKind::Any);
}

int TaskRecords::FindSavedTask(const ListPtr& tasks, int32_t did) {
    if (!tasks) return -1;
    for (size_t i = 0; i < tasks->Count(); ++i) {
        const Value& entry = tasks->Get(i);
        if (!entry.IsDictionary()) continue;
        // An entry without a readable did is passed over, as is one that is not a dictionary. With
        // saved dids 7, 9, 9 a search for 9 gives index 1, and the later 9 is not reached.
        const std::optional<int32_t> saved =
            MVUtils::TryLoadInt(entry.AsDictionary(), TaskData::sDID);
        if (saved && *saved == did) return static_cast<int>(i);
    }
    return -1;
}

Game* TaskRecords::RunningGame() {
    const RunningGameService* games = ServiceRegistry<RunningGameService>::Installed();
    return games ? games->RunningGame() : nullptr;
}

Simulated* TaskRecords::FindBuilding(int32_t did) {
    // Each step hands a null on, so a result that is not null proves that both the running game
    // and its simulation exist.
    Game* game = RunningGame();
    Simulation* world = game ? game->simulation.get() : nullptr;
    return world ? world->FindSimulated(did, EntityType::BUILDING) : nullptr;
}

}  // namespace town
