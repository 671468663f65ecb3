/*
 * Carries a resident through its current task by commands it sends to itself. The delegating state
 * looks at the task once and answers with ABORT, ENTER, COMPLETE, WANDER or a MOVE. The moving
 * state walks to the MOVE's position and ends in ReachedTarget, which sends ENTER or STAND, while
 * wander and idle hand over to each other with IDLE_PAUSE and ABORT. The states share the task
 * held in the resident's m_pTask, which the TaskUpdateState entry fills, so that entry has to run
 * before TaskOf is asked.
 */
#include "world/behaviours/ResidentTaskStates.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "foundation/MVUtils.h"
#include "platform/engine/Vector2.h"
#include "world/behaviours/ResidentSteps.h"
#include "world/behaviours/WorldServices.h"
#include "world/grid/TerrainPathing.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/MoveCommand.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

using Resident = Simulated::Resident;
using T = Command::TYPE;
using Steps = ResidentSteps;

// One shared object per state: what differs between residents is kept on the Simulated, its
// ResidentEntity and the task, not in the state.
const std::shared_ptr<Resident::TaskDelegatingState> Resident::TaskDelegating =
    std::make_shared<TaskDelegatingState>();
const std::shared_ptr<Resident::TaskIdleState> Resident::TaskIdle =
    std::make_shared<TaskIdleState>();
const std::shared_ptr<Resident::TaskWanderState> Resident::TaskWander =
    std::make_shared<TaskWanderState>();
const std::shared_ptr<Resident::TaskMovingState> Resident::TaskMoving =
    std::make_shared<TaskMovingState>();
const std::shared_ptr<Resident::TaskStandState> Resident::TaskStand =
    std::make_shared<TaskStandState>();

namespace {

// A wander or idle time as a whole wait: nearest second, halves to the even neighbour (the
// default rounding mode), so 0.5 s is no wait at all.
int32_t WaitOf(float seconds) { return static_cast<int32_t>(std::nearbyint(seconds)); }

// A speed of zero or less leaves the "speed" variable untouched, so such a task walks at whatever
// speed was set before.
void UseTaskSpeed(Simulated& simulated, const ResidentTaskAccess& access, const Task& task) {
    const float speed = access.MovementSpeed(task);
    if (speed > 0.0f) simulated.Variable().SetItem("speed", speed);
}

// A new search from where the resident stands to the point, in place of any old route.
void SearchTo(Simulation& simulation, Simulated& simulated, const platform::Vector2& goal) {
    // The route is searched once, from the current position; a goal that moves later needs another
    // call.
    simulated.Variable().SetItem(
        "pathing", Value::FromObject(simulation.CreatePathing(simulated.Position(), goal)));
    simulated.ClearPathInfo();
}

}  // namespace

// --- "task_delegating" -----------------------------------------------------------------------

void Resident::TaskDelegatingState::Enter(Simulation& simulation, Simulated& simulated) {
    simulated.command = nullptr;
    ResidentTaskAccess* access = TaskUpdateState::Access(simulation);
    const TaskUpdateState::TaskPtr task =
        access ? access->FirstActiveTask(simulation, simulated) : nullptr;
    // A world without task access and a resident without an active task end the same way, in
    // ABORT.
    if (!task) {
        Steps::SendSelf(simulation, simulated, T::ABORT);
        return;
    }
    const int32_t type = access->Type(*task);
    // Tested before the time left, so a resident with a matched bonus still goes inside when the
    // task's time is already up. The other way round, the expired task would send COMPLETE and
    // ENTER would not be reached.
    if (type == ResidentTaskAccess::TASK_ENTER &&
        simulated.GetEntity<ResidentEntity>()->MatchBonus()) {
        Steps::SendSelf(simulation, simulated, T::ENTER);
        return;
    }
    // Observers get "reevaluate" before the resident's COMPLETE is sent, the same order as in the
    // common step.
    if (access->TimeLeft(*task, MVUtils::EpochTime()) == 0) {
        TaskUpdateState::RouteReevaluate(simulation);
        Steps::SendSelf(simulation, simulated, T::COMPLETE);
        return;
    }
    // Unknown kinds wander, as the unsigned test type - 1 > 2 has it.
    if (static_cast<uint32_t>(type) - 1u > 2u) {
        // Type 0 wraps round to 4294967295 and type 4 gives 3, so both wander; types 1 to 3 give 0
        // to 2 and go on to the MOVE.
        Steps::SendSelf(simulation, simulated, T::WANDER);
        return;
    }
    // A target object that is gone leaves the resident where it stands: it arrives at once.
    const std::optional<Identity> targetId = access->Target(*task);
    const Simulated* target = targetId ? simulation.FindSimulated(*targetId) : nullptr;
    const platform::Vector2 position =
        target ? target->PointOfInterest() + access->OffsetFromTarget(*task) : simulated.Position();
    // TaskMovingState::Enter reads this position back from the command. With the target gone it
    // equals the resident's own position, which is what makes that entry arrive without a search.
    simulation.Router().Send(
        MoveCommand::Create(simulated.Id(), simulated.Id(), position, target && target->Flip()));
}

void Resident::TaskDelegatingState::Leave(Simulation&, Simulated&) {}

// Enter has already sent the command that leads out of here, so there is nothing to do per step.
bool Resident::TaskDelegatingState::Simulate(Simulation&, Simulated&, Session&) { return false; }

// --- "task_wander" and "task_idle" ---------------------------------------------------------

void Resident::TaskWanderState::Enter(Simulation& simulation, Simulated& simulated) {
    // Has to come first: it stores the task that TaskOf returns on the next line.
    TaskUpdateState::Enter(simulation, simulated);
    const TaskPtr task = TaskOf(simulated);
    ResidentTaskAccess* access = Access(simulation);
    if (!task || !access) return;
    // A task with wander time 0 and idle time 5 goes straight to the pause. With both at 0 it
    // stays here and wanders. TaskIdleState::Enter tests the opposite pair, and both tests cannot
    // hold for the same times, so the two entries do not send the resident back and forth.
    if (access->WanderTime(*task) <= 0.0f && access->IdleTime(*task) > 0.0f) {
        Steps::SendSelf(simulation, simulated, T::IDLE_PAUSE);
        return;
    }
    UseTaskSpeed(simulated, *access, *task);
    simulated.DisplayState(access->WalkDisplayState(*task));
    // Rounded to whole seconds: 2.5 gives 2 and 3.5 gives 4.
    const int32_t wait = WaitOf(access->WanderTime(*task));
    simulated.GetEntity<ResidentEntity>()->StartCheckForIdle(wait, wait);
}

void Resident::TaskWanderState::Leave(Simulation& simulation, Simulated& simulated) {
    simulated.Warp(simulated.Position(), simulation);
    // Also runs when Enter returned early and no check was started.
    simulated.GetEntity<ResidentEntity>()->StopCheckForIdle();
}

bool Resident::TaskWanderState::Simulate(Simulation& simulation, Simulated& simulated,
                                         Session& session) {
    TaskUpdateState::Simulate(simulation, simulated, session);
    RandomWanderSimulate(simulation, simulated);
    const TaskPtr task = TaskOf(simulated);
    ResidentTaskAccess* access = Access(simulation);
    // The idle time is tested first, so a task without one never pauses, whatever the idle check
    // would say.
    if (task && access && access->IdleTime(*task) > 0.0f &&
        simulated.GetEntity<ResidentEntity>()->CheckForIdle()) {
        Steps::StopWalking(simulation, simulated);
        Steps::SendSelf(simulation, simulated, T::IDLE_PAUSE);
    }
    return false;
}

void Resident::TaskIdleState::Enter(Simulation& simulation, Simulated& simulated) {
    TaskUpdateState::Enter(simulation, simulated);
    const TaskPtr task = TaskOf(simulated);
    ResidentTaskAccess* access = Access(simulation);
    if (!task || !access) return;
    // The mirror of the test in TaskWanderState::Enter: a task that only wanders is sent back with
    // ABORT before any idle display or timer starts.
    if (access->WanderTime(*task) > 0.0f && access->IdleTime(*task) <= 0.0f) {
        Steps::SendSelf(simulation, simulated, T::ABORT);
        return;
    }
    simulated.DisplayState(access->IdleDisplayState(*task));
    const int32_t wait = WaitOf(access->IdleTime(*task));
    simulated.GetEntity<ResidentEntity>()->StartCheckForResume(wait, wait);
}

void Resident::TaskIdleState::Leave(Simulation&, Simulated& simulated) {
    simulated.GetEntity<ResidentEntity>()->StopCheckForResume();
}

bool Resident::TaskIdleState::Simulate(Simulation& simulation, Simulated& simulated,
                                       Session& session) {
    TaskUpdateState::Simulate(simulation, simulated, session);
    const TaskPtr task = TaskOf(simulated);
    ResidentTaskAccess* access = Access(simulation);
    // With no wander time the resident keeps idling, and it is the common step's COMPLETE that
    // ends the task.
    if (task && access && access->WanderTime(*task) > 0.0f &&
        simulated.GetEntity<ResidentEntity>()->CheckForResume())
        Steps::SendSelf(simulation, simulated, T::ABORT);
    return false;
}

// --- "task_moving" ---------------------------------------------------------------------------

void Resident::TaskMovingState::Enter(Simulation& simulation, Simulated& simulated) {
    // The common entry drops the command in hand, but this MOVE carries the goal, so it is kept
    // aside and put back afterwards.
    const CommandPtr move = simulated.command;
    TaskUpdateState::Enter(simulation, simulated);
    simulated.command = move;
    auto resident = simulated.GetEntity<ResidentEntity>();
    resident->m_bReachedTaskTarget = false;
    const TaskPtr task = TaskOf(simulated);
    ResidentTaskAccess* access = Access(simulation);
    if (task && access) {
        // The start is stamped only when the walk is not yet marked, so entering again in mid-walk
        // keeps the first time. Started at 100, entered again at 130 and arrived at 160, the walk
        // counts as 60 seconds, not 30.
        if (!access->MovingToTarget(*task)) {
            access->MovingToTarget(*task) = true;
            access->MovingTimeStart(*task) = MVUtils::EpochTime();
        }
        UseTaskSpeed(simulated, *access, *task);
    }
    std::shared_ptr<platform::Vector2> goal;
    if (move && move->HasProperty("position"))
        goal = move->Item("position").AsObject<platform::Vector2>();
    // Without a MOVE or a "position" the goal becomes the resident's own place, and the test below
    // ends the walk at once.
    resident->m_pTaskTargetPosition = goal ? *goal : simulated.Position();
    if (simulated.Position() == resident->m_pTaskTargetPosition) {
        simulated.command = nullptr;
        ReachedTarget(simulation, simulated);
        return;
    }
    SearchTo(simulation, simulated, resident->m_pTaskTargetPosition);
    if (task && access) simulated.DisplayState(access->WalkDisplayState(*task));
    simulated.command = nullptr;
}

void Resident::TaskMovingState::Leave(Simulation& simulation, Simulated& simulated) {
    simulated.Warp(simulated.Position(), simulation);
    simulated.ClearPathInfo();
}

bool Resident::TaskMovingState::Simulate(Simulation& simulation, Simulated& simulated,
                                         Session& session) {
    auto resident = simulated.GetEntity<ResidentEntity>();
    // ENTER or STAND has already been sent. Without this return, steps taken before it is handled
    // would send it again. Enter clears the flag for the next walk.
    if (resident->m_bReachedTaskTarget) return false;
    TaskUpdateState::Simulate(simulation, simulated, session);
    const TaskPtr task = TaskOf(simulated);
    const PlayModeService* modes = ServiceOf<&GameServices::playModes>(simulation);
    // While buildings are being moved the goal is left alone, so the route does not chase an
    // object in hand; the first step afterwards picks up its new point.
    const bool dragging = modes && modes->MovingBuildings(session);
    if (task && !dragging) {
        const std::optional<platform::Vector2> point = TargetPoint(simulation, *task);
        // A search starts only when the point differs from the stored goal. A target moved from
        // (4, 2) to (6, 2) costs one search, after which the two match again. A missing target
        // keeps the last goal.
        if (point && !(*point == resident->m_pTaskTargetPosition)) {
            resident->m_pTaskTargetPosition = *point;
            SearchTo(simulation, simulated, *point);
        }
    }
    // A search that fails sends ABORT, which this state does not take; the task's clock is held
    // while walking, so the resident goes onto the target instead of waiting there for ever.
    if (FollowPathSimulate(simulation, simulated) || Stranded(simulated))
        ReachedTarget(simulation, simulated);
    return false;
}

void Resident::TaskMovingState::ReachedTarget(Simulation& simulation, Simulated& simulated) {
    auto resident = simulated.GetEntity<ResidentEntity>();
    // Set here for both callers, Enter and Simulate, so that later steps return early.
    resident->m_bReachedTaskTarget = true;
    // Puts the resident exactly on the goal, also when no route led there.
    simulated.Warp(resident->m_pTaskTargetPosition, simulation);
    ResidentTaskAccess* access = Access(simulation);
    const TaskPtr task = TaskOf(simulated);
    if (task && access && access->Type(*task) == ResidentTaskAccess::TASK_ENTER) {
        simulated.DisplayThoughtState(std::nullopt, simulation);
        // Hidden now rather than on entering the next state, so it is not seen standing at the
        // target until ENTER is handled.
        simulated.SetVisible(false);
        Steps::SendSelf(simulation, simulated, T::ENTER);
    } else {
        // Also the way out when there is no task or no task access.
        Steps::SendSelf(simulation, simulated, T::STAND);
    }
}

// --- "task_stand" ----------------------------------------------------------------------------

void Resident::TaskStandState::Enter(Simulation& simulation, Simulated& simulated) {
    TaskUpdateState::Enter(simulation, simulated);
    // Drops the route left from the walk, as the resident now stays put.
    simulated.Variable().SetItem("pathing", Value());
    simulated.ClearPathInfo();
    const TaskPtr task = TaskOf(simulated);
    ResidentTaskAccess* access = Access(simulation);
    if (!task || !access) return;
    simulated.DisplayState(access->IdleDisplayState(*task));
    const std::optional<Identity> targetId = access->Target(*task);
    Simulated* target = targetId ? simulation.FindSimulated(*targetId) : nullptr;
    // Done once per task. On a second entry the target may already show the task's display state,
    // and saving that would overwrite the state it had before.
    if (!access->AtTarget(*task)) {
        access->AtTarget(*task) = true;
        if (access->Type(*task) == ResidentTaskAccess::TASK_ACTIVATE && target) {
            access->TargetPrevDisplayState(*task) = target->GetDisplayState();
            target->DisplayState(access->TargetDisplayState(*task));
        }
    }
    // Repeated on each entry, so the resident stands at the target's present point; without a
    // target it stays where it is.
    if (target)
        simulated.Warp(target->PointOfInterest() + access->OffsetFromTarget(*task), simulation);
    // Gives the walking time back to the task's clock; for a task not marked as walking it changes
    // nothing.
    Arrive(simulation, task);
}

void Resident::TaskStandState::Leave(Simulation&, Simulated&) {}

bool Resident::TaskStandState::Simulate(Simulation& simulation, Simulated& simulated,
                                        Session& session) {
    TaskUpdateState::Simulate(simulation, simulated, session);
    return false;
}

}  // namespace town
