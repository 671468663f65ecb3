/*
 * Answers the resident states' questions about tasks by reading the task, its definition, or the
 * managers of the game behind the simulation. A missing game, manager or definition yields a
 * neutral answer such as null, false, 0 or an empty text, so the states need no such tests. Times
 * and movement flags are handed out as references into the task, and changes made through them
 * reach the game's records only through RecordTaskUpdate and RecordTaskComplete.
 */
#include "economy/tasks/TaskStateAccess.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "economy/paytables/Paytable.h"
#include "economy/paytables/PaytableManager.h"
#include "economy/tasks/Task.h"
#include "economy/tasks/TaskCompleteAction.h"
#include "economy/tasks/TaskManager.h"
#include "economy/tasks/TaskUpdateAction.h"
#include "gamestate/Game.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

namespace {

// The pointer is borrowed from the game, which keeps ownership. Null covers both a simulation
// without a game and a game without a task manager.
TaskManager* ManagerOf(Simulation& simulation) {
    return simulation.game ? simulation.game->taskManager.get() : nullptr;
}

// What a task without a description shows and plays.
const std::string kNone;

}  // namespace

ResidentTaskAccess::TaskPtr TaskStateAccess::FirstActiveTask(Simulation& simulation,
                                                             const Simulated& resident) const {
    TaskManager* manager = ManagerOf(simulation);
    if (!manager) return nullptr;
    // The resident is matched by definition did and identity together. When several tasks are
    // active, the first in the manager's order wins. The resident must have an entity, since it is
    // used without a test.
    const std::vector<TaskPtr> tasks =
        manager->GetActiveTasksForSimulated(resident.Entity()->DefinitionId(), resident.Id(), true);
    return tasks.empty() ? nullptr : tasks.front();
}

bool TaskStateAccess::PaytableChecksTask(Simulation& simulation, int32_t did) const {
    if (!simulation.game || !simulation.game->paytableManager) return false;
    // Bound by reference to avoid copying the list; a did counts only when it is listed exactly.
    const std::vector<int32_t>& listed = simulation.game->paytableManager->PaytableTaskCheck();
    return std::find(listed.begin(), listed.end(), did) != listed.end();
}

RewardPtr TaskStateAccess::SpinFirstBonusPaytable(Simulation& simulation,
                                                  const ResidentEntity& resident,
                                                  int32_t wager) const {
    const auto paytables = resident.BonusPaytables();
    // Only the first paytable is ever spun, even when the resident has more. A missing list, an
    // empty list and a null first table all end in no reward.
    if (!paytables || paytables->empty() || !paytables->front()) return nullptr;
    // The consolation reward is passed along with the wager, and the result of the spin is
    // returned as it comes.
    return paytables->front()->Spin(wager, simulation, Paytable::CONSOLATION_REWARD());
}

int32_t TaskStateAccess::IncrementCompletionCount(Simulation& simulation, int32_t did) const {
    TaskManager* manager = ManagerOf(simulation);
    if (!manager) return 0;
    // The increment comes before the read, so the returned count takes in the completion being
    // handled. A 0 is also what a world without a task manager returns.
    manager->IncrementTaskCompletionCount(did);
    return manager->GetTaskCompletionCount(did);
}

void TaskStateAccess::RemoveActiveTask(Simulation& simulation, int32_t did) const {
    // Without a manager there is nothing to remove, and the call does nothing.
    if (TaskManager* manager = ManagerOf(simulation)) manager->RemoveActiveTask(did);
}

int32_t TaskStateAccess::Did(const Task& task) const { return task.m_nDID; }

int32_t TaskStateAccess::Type(const Task& task) const {
    // The task type leaves as its plain enum number, so callers need not know the enum. A task
    // without a definition gives 0.
    return task.m_pTaskData ? static_cast<int32_t>(task.m_pTaskData->m_eTaskType()) : 0;
}

float TaskStateAccess::WanderTime(const Task& task) const {
    return task.m_pTaskData ? task.m_pTaskData->m_fWanderTime() : 0.0f;
}

float TaskStateAccess::IdleTime(const Task& task) const {
    return task.m_pTaskData ? task.m_pTaskData->m_fIdleTime() : 0.0f;
}

float TaskStateAccess::MovementSpeed(const Task& task) const {
    return task.m_pTaskData ? task.m_pTaskData->m_fMovementSpeed() : 0.0f;
}

platform::Vector2 TaskStateAccess::OffsetFromTarget(const Task& task) const {
    // Without a definition the offset is a default-made vector.
    return task.m_pTaskData ? task.m_pTaskData->m_pPosOffsetFromTarget() : platform::Vector2();
}

const std::string& TaskStateAccess::WalkDisplayState(const Task& task) const {
    // The return type is a reference, so the fallback must outlive the call. kNone lasts as long
    // as the program, where a temporary empty string would be gone on return.
    return task.m_pTaskData ? task.m_pTaskData->m_sSourceDisplayStateWalk() : kNone;
}

const std::string& TaskStateAccess::IdleDisplayState(const Task& task) const {
    return task.m_pTaskData ? task.m_pTaskData->m_sSourceDisplayStateIdle() : kNone;
}

const std::string& TaskStateAccess::TargetDisplayState(const Task& task) const {
    return task.m_pTaskData ? task.m_pTaskData->m_sTargetDisplayState() : kNone;
}

RewardPtr TaskStateAccess::TaskReward(const Task& task) const {
    return task.m_pTaskData ? task.m_pTaskData->m_pReward() : nullptr;
}

const std::string& TaskStateAccess::FinishVoiceOver(const Task& task) const {
    return task.m_pTaskData ? task.m_pTaskData->m_sFinishVO() : kNone;
}

const std::string& TaskStateAccess::FinishSound(const Task& task) const {
    return task.m_pTaskData ? task.m_pTaskData->m_sFinishSound() : kNone;
}

bool TaskStateAccess::HasBonusIcon(const Task& task) const {
    if (!task.m_pTaskData) return false;
    // The list belongs to the definition but is searched for the task's own did. With 12 and 15
    // listed, task 15 has the icon and task 16 has not.
    const std::vector<int32_t>& listed = task.m_pTaskData->tasksHasBonus;
    return std::find(listed.begin(), listed.end(), task.m_nDID) != listed.end();
}

std::optional<Identity> TaskStateAccess::Target(const Task& task) const {
    // Returned by value, unlike the fields below, so a caller cannot change the task's target
    // through it.
    return task.m_pTargetIdentity;
}

uint64_t TaskStateAccess::TimeLeft(const Task& task, uint64_t now) const {
    return task.GetTimeLeft(now);
}

// This accessor and the ones below return the task's own field. An assignment changes the task at
// once, and the reference must not be kept longer than the task.
uint64_t& TaskStateAccess::StartTime(Task& task) const { return task.m_ulStartTime; }

uint64_t& TaskStateAccess::CompleteTime(Task& task) const { return task.m_ulCompleteTime; }

uint64_t& TaskStateAccess::MovingTimeStart(Task& task) const { return task.m_ulMovingTimeStart; }

bool& TaskStateAccess::MovingToTarget(Task& task) const { return task.m_bMovingToTarget; }

bool& TaskStateAccess::AtTarget(Task& task) const { return task.m_bAtTarget; }

std::optional<std::string>& TaskStateAccess::TargetPrevDisplayState(Task& task) const {
    // The optional itself is exposed, so a caller can clear the remembered state as well as
    // replace it.
    return task.m_sTargetPrevDisplayState;
}

void TaskStateAccess::RecordTaskUpdate(Simulation& simulation, const TaskPtr& task) const {
    // The hook is a callable that may be unset; then no record is made and the task keeps its
    // changed times.
    if (simulation.ModifyGameState)
        simulation.ModifyGameState(std::make_shared<TaskUpdateAction>(task));
}

void TaskStateAccess::RecordTaskComplete(Simulation& simulation, Simulated& resident,
                                         const TaskPtr& task, const RewardPtr& reward,
                                         int32_t completionCount,
                                         const std::optional<Identity>& dropId) const {
    auto record =
        std::make_shared<TaskCompleteAction>(resident.Id(), task, reward, completionCount);
    // Drop data has to be in the record before it is handed over below, so that whatever receives
    // the record finds it complete.
    record->AddDropData(resident, dropId);
    if (simulation.ModifyGameStateSimulated) simulation.ModifyGameStateSimulated(resident, record);
    // The pickup follows the recording and happens only with a drop identity. It does not depend
    // on the hook being set.
    if (dropId) record->AddPickup(simulation);
}

// Deliberately empty body: the call is accepted and has no effect.
void TaskStateAccess::LogTaskCompleted(Simulation&, int32_t) const {}

}  // namespace town
