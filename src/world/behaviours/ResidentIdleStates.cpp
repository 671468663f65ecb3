/*
 * Runs the quiet part of a resident's life: standing idle, pausing, starting to wander, moving to
 * a point, residing and wandering while full. The full wander alternates with a pause, the
 * resident's idle check ending the one and its resume check the other; both checks are started on
 * entry and stopped on leaving, so these calls must stay paired. The two pauses share their entry,
 * step and exit and differ only in the command that resumes them. Wherever a state here looks for
 * an active task, that task goes before hunger, pausing and resuming.
 */
#include "world/behaviours/ResidentIdleStates.h"

#include <memory>
#include <string>

#include "foundation/MVUtils.h"
#include "platform/engine/Vector2.h"
#include "world/behaviours/ResidentSteps.h"
#include "world/grid/TerrainPathing.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

using Resident = Simulated::Resident;
using T = Command::TYPE;

const std::shared_ptr<Resident::IdleState> Resident::Idle = std::make_shared<IdleState>();
const std::shared_ptr<Resident::IdleFullState> Resident::IdleFull =
    std::make_shared<IdleFullState>();
const std::shared_ptr<Resident::IdleWishingState> Resident::IdleWishing =
    std::make_shared<IdleWishingState>();
const std::shared_ptr<Resident::StartingWanderCycleState> Resident::StartingWanderCycle =
    std::make_shared<StartingWanderCycleState>();
const std::shared_ptr<Resident::MovingState> Resident::Moving = std::make_shared<MovingState>();
const std::shared_ptr<Resident::ResidingState> Resident::Residing =
    std::make_shared<ResidingState>();
const std::shared_ptr<Resident::WanderingFullState> Resident::WanderingFull =
    std::make_shared<WanderingFullState>();

namespace {

// The callers use the result without a null check, so these states need an object that carries a
// ResidentEntity.
std::shared_ptr<ResidentEntity> ResidentOf(const Simulated& simulated) {
    return simulated.GetEntity<ResidentEntity>();
}

// A new search from the object's position to the command's point, in place of any old route.
void SearchTo(Simulation& simulation, Simulated& simulated, const char* property) {
    // The goal comes from the command, so a caller must not clear the command first. Without the
    // property the search leads from the resident's position to itself, for example from (5, 2) to
    // (5, 2).
    std::shared_ptr<platform::Vector2> goal;
    if (simulated.command && simulated.command->HasProperty(property))
        goal = simulated.command->Item(property).AsObject<platform::Vector2>();
    simulated.Variable().SetItem("pathing",
                                 Value::FromObject(simulation.CreatePathing(
                                     simulated.Position(), goal ? *goal : simulated.Position())));
    simulated.ClearPathInfo();
}

}  // namespace

// --- "idle" and the two pauses -----------------------------------------------------------

void Resident::IdleState::Enter(Simulation&, Simulated& simulated) {
    simulated.command = nullptr;
    simulated.SetSimulatedQueryable(true);
    ResidentSteps::SetHomeAvailable(simulated, false);
}

void Resident::IdleState::Leave(Simulation&, Simulated&) {}

// Sends nothing by itself: the resident stays idle until a command from elsewhere moves it on.
bool Resident::IdleState::Simulate(Simulation&, Simulated&, Session&) { return false; }

// The common entry of both pauses, built on the plain idle entry; unlike plain idle, a pausing
// resident is marked as available at home.
void Resident::IdleState::EnterPause(Simulation& simulation, Simulated& simulated) {
    IdleState::Enter(simulation, simulated);
    simulated.SetSimulatedQueryable(true);
    // Has to follow IdleState::Enter, which sets the same mark to false.
    ResidentSteps::SetHomeAvailable(simulated, true);
    // Starts the check that SimulatePause asks on each step and LeavePause stops.
    ResidentOf(simulated)->StartCheckForResume();
    simulated.DisplayState("idle");
    ResidentSteps::ClickOnly(simulated);
    simulated.command = nullptr;
}

// Sends at most one command per step. While there is no task and the resume check says no, nothing
// is sent and the pause goes on.
void Resident::IdleState::SimulatePause(Simulation& simulation, Simulated& simulated,
                                        Command::TYPE resume) {
    if (ResidentSteps::HasActiveTask(simulation, simulated))
        ResidentSteps::SendSelf(simulation, simulated, T::TASK);
    else if (ResidentOf(simulated)->CheckForResume())
        ResidentSteps::SendSelf(simulation, simulated, resume);
}

void Resident::IdleState::LeavePause(Simulated& simulated) {
    ResidentOf(simulated)->StopCheckForResume();
    simulated.InteractionState().Clear();
}

void Resident::IdleFullState::Enter(Simulation& simulation, Simulated& simulated) {
    EnterPause(simulation, simulated);
}

void Resident::IdleFullState::Leave(Simulation&, Simulated& simulated) { LeavePause(simulated); }

// Hunger is not looked at during this pause. A resident whose fullness runs out here is noticed
// only once it wanders full again, where the clock is compared with HungryAt.
bool Resident::IdleFullState::Simulate(Simulation& simulation, Simulated& simulated, Session&) {
    SimulatePause(simulation, simulated, T::RESUME_FULL);
    return false;
}

void Resident::IdleWishingState::Enter(Simulation& simulation, Simulated& simulated) {
    EnterPause(simulation, simulated);
}

void Resident::IdleWishingState::Leave(Simulation&, Simulated& simulated) { LeavePause(simulated); }

bool Resident::IdleWishingState::Simulate(Simulation& simulation, Simulated& simulated, Session&) {
    SimulatePause(simulation, simulated, T::RESUME_WISHING);
    return false;
}

// --- "start_wander" ----------------------------------------------------------------------

void Resident::StartingWanderCycleState::Enter(Simulation& simulation, Simulated& simulated) {
    simulated.command = nullptr;
    // With a task waiting, the wander is not prepared at all: queryability, interaction state,
    // time bar, speed and the home mark stay as they were.
    if (ResidentSteps::HasActiveTask(simulation, simulated)) {
        ResidentSteps::SendSelf(simulation, simulated, T::TASK);
        return;
    }
    simulated.SetSimulatedQueryable(true);
    simulated.InteractionState().Clear();
    simulated.timebarMixinArgs.hasTimebar = false;
    ResidentSteps::ResetSpeed(simulated);
    ResidentSteps::SendSelf(simulation, simulated, T::WANDER);
    ResidentSteps::SetHomeAvailable(simulated, false);
}

// --- "moving" and "residing" -------------------------------------------------------------

void Resident::MovingState::Enter(Simulation& simulation, Simulated& simulated) {
    ResidentSteps::SetHomeAvailable(simulated, false);
    SearchTo(simulation, simulated, "position");
    simulated.SetSimulatedQueryable(true);
    simulated.DisplayState("walk");
}

void Resident::MovingState::Leave(Simulation&, Simulated&) {}

// COMPLETE goes out only when FollowPathSimulate reports the route as finished; until then each
// call just advances the walk.
bool Resident::MovingState::Simulate(Simulation& simulation, Simulated& simulated, Session&) {
    if (FollowPathSimulate(simulation, simulated))
        ResidentSteps::SendSelf(simulation, simulated, T::COMPLETE);
    return false;
}

void Resident::ResidingState::Enter(Simulation&, Simulated& simulated) {
    ResidentSteps::SetHomeAvailable(simulated, false);
    // Used for the log line alone. It stays empty when there is no command, no "residence"
    // property or no Identity in it.
    std::string residence;
    if (simulated.command && simulated.command->HasProperty("residence"))
        if (auto id = simulated.command->Item("residence").AsObject<Identity>())
            residence = id->ToString();
    MVUtils::DebugLog(
        Value("Resident(" + simulated.Id().ToString() + "):Residing(" + residence + ")"));
    // Cleared last, because the residence was read from it.
    simulated.command = nullptr;
}

// --- "wander_full" -----------------------------------------------------------------------

void Resident::WanderingFullState::Enter(Simulation& simulation, Simulated& simulated) {
    simulated.command = nullptr;
    const auto resident = ResidentOf(simulated);
    // Drops a HUNGER still pending from before, so that only the one queued next, with a fresh
    // delay, is left.
    ResidentSteps::CancelSelf(simulation, simulated, T::HUNGER);
    ResidentSteps::SendSelf(simulation, simulated, T::HUNGER,
                            CalculateRemainingFullnessTime(*resident, MVUtils::EpochTime()));
    simulated.DisplayState("walk");
    simulated.DisplayThoughtState(std::nullopt, simulation);
    simulated.timebarMixinArgs.hasTimebar = false;
    ResidentSteps::ClickOnly(simulated);
    simulated.SetSimulatedQueryable(true);
    // From here on Simulate can ask CheckForIdle, which decides when the wander turns into a
    // pause.
    resident->StartCheckForIdle();
    ResidentSteps::SetHomeAvailable(simulated, true);
}

// Undoes what the entry set going: the idle check, the walk's interaction state and the queued
// HUNGER.
void Resident::WanderingFullState::Leave(Simulation& simulation, Simulated& simulated) {
    ResidentOf(simulated)->StopCheckForIdle();
    // The target is the position it already has, so the resident does not jump.
    simulated.Warp(simulated.Position(), simulation);
    // Keeps the timed HUNGER from arriving in a later state. No fullness is lost by this, as the
    // next entry works out the delay again: with HungryAt 1000, leaving at 960 and returning at
    // 980 queues it for 20.
    ResidentSteps::CancelSelf(simulation, simulated, T::HUNGER);
    simulated.InteractionState().Clear();
}

bool Resident::WanderingFullState::Simulate(Simulation& simulation, Simulated& simulated,
                                            Session&) {
    const auto resident = ResidentOf(simulated);
    // The branches are in order of precedence, and one of them runs per step. Hunger comes before
    // the idle check, so a resident that is due for both goes hungry and does not pause.
    if (ResidentSteps::HasActiveTask(simulation, simulated)) {
        ResidentSteps::SendSelf(simulation, simulated, T::TASK);
    } else if (MVUtils::EpochTime() >= resident->HungryAt()) {
        // The HUNGER queued on entry is due; a failed search may have emptied the delivered
        // commands, so it goes again (a surplus copy finds no transition and is dropped), and
        // no pause starts before it arrives.
        ResidentSteps::SendSelf(simulation, simulated, T::HUNGER);
    } else if (resident->CheckForIdle()) {
        // The walk is stopped before the pause is asked for, so the resident does not go on along
        // its route while idle.
        ResidentSteps::StopWalking(simulation, simulated);
        ResidentSteps::SendSelf(simulation, simulated, T::IDLE_PAUSE);
    } else {
        // Reached only when no command was sent in this step, so no further wandering is started
        // while a change of state is on its way.
        RandomWanderSimulate(simulation, simulated);
    }
    return false;
}

// The delay for the HUNGER command, in the units of the epoch clock: HungryAt 1000 and now 940
// give 60.
uint64_t Resident::WanderingFullState::CalculateRemainingFullnessTime(
    const ResidentEntity& resident, uint64_t now) {
    return resident.HungryAt() - now;
}

}  // namespace town
