/*
 * Finds the residents whose first active task still has time left at a building, and turns a pick
 * of one into a mode change. Listing and picking put the same test to the task manager, but at
 * different moments, so a resident that was listed may have finished by the time it is picked; the
 * pick then leads back to play instead of to a window.
 */
#include "session/modes/TaskCharacterSteps.h"

#include <algorithm>
#include <memory>

#include "economy/tasks/Task.h"
#include "economy/tasks/TaskManager.h"
#include "gamestate/Game.h"
#include "session/SessionSessionProperties.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"

namespace town {

namespace {

// A null first entry counts as not running, and so does a time left of exactly 0; later tasks in
// the list are not looked at.
bool FirstTaskRuns(const std::vector<TaskPtr>& tasks) {
    return !tasks.empty() && tasks.front() && tasks.front()->GetTimeLeft() != 0;
}

}  // namespace

std::vector<int32_t> TaskCharacterSteps::TaskCharactersOf(const Game& game,
                                                          const Identity& building) {
    const TaskManager* tasks = game.taskManager.get();
    if (!tasks) return {};
    std::vector<int32_t> dids = tasks->GetActiveSourcesForTarget(building);
    std::erase_if(dids, [tasks](int32_t did) {
        return !FirstTaskRuns(tasks->GetActiveTasksForSimulated(did, std::nullopt, true));
    });
    return dids;
}

std::optional<std::string> TaskCharacterSteps::TaskCharacterMode(Session& session, int32_t did) {
    const std::shared_ptr<Game>& game = session.TheGame();
    if (!game || !game->simulation) return std::nullopt;
    Simulated* character = game->simulation->FindSimulated(std::optional<int32_t>(did));
    if (!character) return std::nullopt;
    // Stored before the task test, so each mode returned below finds it set, while the early
    // returns above leave the former value in place.
    session.properties->m_pTaskSimulated = character->shared_from_this();
    const TaskManager* tasks = game->taskManager.get();
    if (tasks && FirstTaskRuns(tasks->GetActiveTasksForSimulated(did, character->Id(), true))) {
        const auto state = tasks->GetTaskingStateForSimulated(game->simulation.get(), did,
                                                              character->Id(), character);
        return state == TaskManager::_eBlueprintTaskingState::eNone ? "UnitIdle" : "UnitBusy";
    }
    session.properties->m_bAutoPanToSimulatedOnLeave = true;
    return "Playing";
}

void TaskCharacterSteps::PickTaskCharacter(Session& session, int32_t did) {
    if (const std::optional<std::string> next = TaskCharacterMode(session, did))
        session.ChangeState(*next, true);
}

}  // namespace town
