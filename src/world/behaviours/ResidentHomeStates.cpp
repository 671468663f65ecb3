/*
 * Walks a resident home and hands it to storage, posts the request that opens its window, and
 * picks what a resident does after an interruption. The states drive themselves by sending
 * commands to the object: the walk ends in STORE_RESIDENT, the window request in COMPLETE, and
 * reflecting in one of three resume commands. What has to last from one step to the next, the
 * route under "pathing" and the posted flag, is kept in the object's variables and not in the
 * state. A command's properties have to be read before Enter clears the command.
 */
#include "world/behaviours/ResidentHomeStates.h"

#include <memory>

#include "world/behaviours/ResidentSteps.h"
#include "world/behaviours/WorldServices.h"
#include "world/grid/TerrainPathing.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/CoreEntity.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

using Resident = Simulated::Resident;
using T = Command::TYPE;

const std::shared_ptr<Resident::GoHomeState> Resident::GoHome = std::make_shared<GoHomeState>();
const std::shared_ptr<Resident::StoreResidentState> Resident::StoreResident =
    std::make_shared<StoreResidentState>();
const std::shared_ptr<Resident::RequestingInterfaceState> Resident::RequestingInterface =
    std::make_shared<RequestingInterfaceState>();
const std::shared_ptr<Resident::ReflectingState> Resident::Reflecting =
    std::make_shared<ReflectingState>();

// --- "go_home" and "store_resident" ------------------------------------------------------

void Resident::GoHomeState::Enter(Simulation& simulation, Simulated& simulated) {
    ResidentSteps::SetHomeAvailable(simulated, false);
    // Stays null when there is no command or it has no "home_position". The search then runs from
    // the resident's position to that same position, for example from (3, 4) to (3, 4), so there
    // is a route to follow either way.
    std::shared_ptr<platform::Vector2> home;
    if (simulated.command && simulated.command->HasProperty("home_position"))
        home = simulated.command->Item("home_position").AsObject<platform::Vector2>();
    simulated.Variable().SetItem("pathing",
                                 Value::FromObject(simulation.CreatePathing(
                                     simulated.Position(), home ? *home : simulated.Position())));
    simulated.ClearPathInfo();
    // Cleared only now, because the goal above was read from it.
    simulated.command = nullptr;
    simulated.DisplayState("walk");
}

void Resident::GoHomeState::Leave(Simulation&, Simulated&) {}

// The path is advanced first, and Stranded is asked only when FollowPathSimulate has returned
// false; both endings send the same command.
bool Resident::GoHomeState::Simulate(Simulation& simulation, Simulated& simulated, Session&) {
    // A route that cannot be found would leave the crowd manager sending GO_HOME for ever:
    // the resident is stored where it stands.
    if (FollowPathSimulate(simulation, simulated) || Stranded(simulated))
        ResidentSteps::SendSelf(simulation, simulated, T::STORE_RESIDENT);
    return false;
}

// The whole work is done on entry. Without a crowd manager the resident just stays here, no longer
// queryable.
void Resident::StoreResidentState::Enter(Simulation& simulation, Simulated& simulated) {
    ResidentSteps::SetHomeAvailable(simulated, false);
    simulated.ClearPathInfo();
    simulated.command = nullptr;
    simulated.SetSimulatedQueryable(false);
    if (auto* swarm = ServiceOf<&GameServices::swarm>(simulation))
        swarm->StoreResident(simulation, simulated.GetEntity<ResidentEntity>());
}

// --- "requesting_interface" --------------------------------------------------------------

void Resident::RequestingInterfaceState::Enter(Simulation&, Simulated& simulated) {
    simulated.command = nullptr;
    // Starts at false so that every entry posts a request of its own.
    simulated.Variable().SetItem(COMPLETE_FLAG, false);
}

void Resident::RequestingInterfaceState::Leave(Simulation&, Simulated& simulated) {
    // Removing the variable is enough, since bComplete reads a missing flag as false.
    simulated.Variable().Remove(COMPLETE_FLAG);
}

bool Resident::RequestingInterfaceState::Simulate(Simulation& simulation, Simulated& simulated,
                                                  Session& session) {
    // With three steps due in a frame, the first two return here, the third posts, and the first
    // step of the next frame goes on to complete.
    if (!bComplete(simulated)) {
        // Posted on the frame's last step, so the play mode sees it before the next step.
        if (simulation.MoreStepsDueThisFrame()) return false;
        // Without a task manager the resident counts as not busy and gets the idle transition.
        const auto* tasks = ServiceOf<&GameServices::tasks>(simulation);
        const bool busy = tasks && tasks->InTask(simulation, simulated);
        // Selected before the request is posted, so whoever reads the request finds the transition
        // already in place.
        if (auto* transitions = ServiceOf<&GameServices::transitions>(simulation))
            simulated.InteractionState().SetSelectedTransition(
                transitions->UnitTransition(simulated, busy));
        if (MailboxService* mailbox = ServiceOf<&GameServices::mailbox>(simulation))
            mailbox->Post(session, CoreEntity::REQUEST_INTERFACE,
                          Value::FromObject(simulated.shared_from_this()), false);
        // Set even when there is no mailbox, so the state still completes on a later step.
        simulated.Variable().SetItem(COMPLETE_FLAG, true);
        return false;
    }
    // The play mode normally took the request this frame; otherwise it goes unanswered.
    if (auto* mailbox = ServiceOf<&GameServices::mailbox>(simulation))
        mailbox->Take(session, CoreEntity::REQUEST_INTERFACE);
    ResidentSteps::SendSelf(simulation, simulated, T::COMPLETE);
    simulated.Variable().SetItem(COMPLETE_FLAG, false);
    return false;
}

// A flag that is absent or not a bool counts as not posted.
bool Resident::RequestingInterfaceState::bComplete(const Simulated& simulated) {
    Value flag;
    return simulated.Variable().TryGetValue(COMPLETE_FLAG, flag) && flag.IsBool() && flag.AsBool();
}

// --- "reflecting" ------------------------------------------------------------------------

void Resident::ReflectingState::Enter(Simulation&, Simulated& simulated) {
    simulated.command = nullptr;
    ResidentSteps::ResetSpeed(simulated);
}

void Resident::ReflectingState::Leave(Simulation&, Simulated&) {}

// A task wins over a wish: a resident with both gets TASK, one with only a wished good
// RESUME_WISHING, and one with neither RESUME_FULL. Exactly one command is sent per call.
bool Resident::ReflectingState::Simulate(Simulation& simulation, Simulated& simulated, Session&) {
    if (ResidentSteps::HasActiveTask(simulation, simulated))
        ResidentSteps::SendSelf(simulation, simulated, T::TASK);
    else if (simulated.GetEntity<ResidentEntity>()->HungerResourceId())
        ResidentSteps::SendSelf(simulation, simulated, T::RESUME_WISHING);
    else
        ResidentSteps::SendSelf(simulation, simulated, T::RESUME_FULL);
    return false;
}

}  // namespace town
