/*
 * Moves a wanderer between its states by commands that it mostly sends to itself: Enter sets up
 * the picture, the taps and the walk, Simulate watches for the condition that ends the stay, and a
 * tap comes from outside. The flight and the hiding are tied by the hide time on the entity, which
 * FleeingState writes and HiddenState compares with the clock. The search for a way sits in the
 * variable "pathing" and the route in the path info, so a state that starts or ends a walk has to
 * deal with both. StaysAway can hold the wanderer back at two points, before SPAWN is sent and
 * again when the spawn state is entered.
 */
#include "world/behaviours/SimulatedWanderer.h"

#include <string>

#include "content/EntityManager.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "world/behaviours/ResidentSteps.h"
#include "world/behaviours/WorldServices.h"
#include "world/grid/TerrainPathing.h"
#include "world/grid/Waypoint.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/SpawnCommand.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

using Wanderer = Simulated::Wanderer;
using T = Command::TYPE;

// These pointers are filled during static initialisation, whose order between source files is not
// fixed, so another file's static initialiser must not rely on them.
const std::shared_ptr<Wanderer::SpawnState> Wanderer::Spawn = std::make_shared<SpawnState>();
const std::shared_ptr<Wanderer::HiddenState> Wanderer::Hidden = std::make_shared<HiddenState>();
const std::shared_ptr<Wanderer::IdleState> Wanderer::Idle = std::make_shared<IdleState>();
const std::shared_ptr<Wanderer::WanderingState> Wanderer::Wandering =
    std::make_shared<WanderingState>();
const std::shared_ptr<Wanderer::ClickedState> Wanderer::Clicked = std::make_shared<ClickedState>();
const std::shared_ptr<Wanderer::FleeingState> Wanderer::Fleeing = std::make_shared<FleeingState>();
const std::shared_ptr<Wanderer::CheeringState> Wanderer::Cheering =
    std::make_shared<CheeringState>();

namespace {

// Set once a flight has ended, so it is hidden and recorded once: after a failed search the
// ABORT it sent is taken (and dropped) a step before the COMPLETE.
constexpr const char* kFlightOver = "flight_over";

// Only for objects whose entity has a ResidentEntity, since the pointer is dereferenced without a
// test.
ResidentEntity& Of(const Simulated& simulated) { return *simulated.GetEntity<ResidentEntity>(); }

void NoInteractions(Simulated& simulated) { simulated.InteractionState().Clear(); }

// No search, no route.
void DropWalk(Simulated& simulated) {
    // The key stays, holding an empty value, so that no later step picks up the old search.
    simulated.Variable().SetItem("pathing", Value());
    simulated.ClearPathInfo();
}

}  // namespace

// Hidden and spawn both ask this, so they agree on who may appear. With the definition's flag set
// and fleeing possible it is true; disabling the flight makes it false and lets the wanderer come
// back.
bool Wanderer::StaysAway(const ResidentEntity& wanderer) {
    return wanderer.DisableIfWillFlee() && !wanderer.DisableFlee();
}

// The clock reading passed in is not used, because HiddenState reads the clock itself on its
// steps. A hide time that is missing or already past therefore leads to a spawn request at the
// first hidden step, unless StaysAway holds.
std::shared_ptr<Simulated> Wanderer::Load(const EntityPtr& wandererEntity,
                                          std::optional<uint64_t> hideExpiresAt,
                                          std::optional<bool> disableFlee, Simulation& simulation,
                                          uint64_t /*utcNow*/) {
    MVUtils::DebugLog(Value("Loading wanderer(name=" + wandererEntity->Name().value_or("") +
                            ", id=" + wandererEntity->Id().ToString() + ", did=" +
                            std::to_string(wandererEntity->DefinitionId()) + ", state=hidden"));
    const Waypoint* waypoint = simulation.GetRandomWaypoint();
    // A town without a waypoint keeps it at the origin until it may spawn.
    const platform::Vector2 at = waypoint ? waypoint->Position() : platform::Vector2(0, 0);
    // It starts in "hidden" whatever was saved, which leaves the decision when it may appear to
    // that state alone.
    std::shared_ptr<Simulated> simulated = simulation.CreateSimulated(
        wandererEntity, EntityManager::WandererActions->at("hidden").get(), at);
    simulated->Warp(at, simulation);
    simulated->SetVisible(false);
    simulated->SetIsSwarmManaged(false);
    auto wanderer = wandererEntity->GetDecorator<ResidentEntity>();
    wanderer->SetWanderer(true);
    // Both values are stored as given, empty ones included, and must be in place before the first
    // hidden step reads them.
    wanderer->SetHideExpiresAt(hideExpiresAt);
    wanderer->SetDisableFlee(disableFlee);
    return simulated;
}

// --- hidden ----------------------------------------------------------------------------------

void Wanderer::HiddenState::Enter(Simulation& simulation, Simulated& simulated) {
    simulated.command = nullptr;
    simulated.SetSimulatedQueryable(false);
    NoInteractions(simulated);
    simulated.SetVisible(false);
    simulated.DisplayThoughtState(std::nullopt, simulation);
    // FleeingState::Leave does not touch the walk, so the route of a finished flight is dropped
    // here.
    DropWalk(simulated);
}

void Wanderer::HiddenState::Leave(Simulation&, Simulated&) {}

bool Wanderer::HiddenState::Simulate(Simulation& simulation, Simulated& simulated, Session&) {
    const ResidentEntity& wanderer = Of(simulated);
    // Tested before the hide time: a wanderer that stays away sends no SPAWN even when its time
    // has run out.
    if (StaysAway(wanderer)) return false;
    const std::optional<uint64_t> until = wanderer.HideExpiresAt();
    // The wait ends on the exact second boundary of the comparison: with a hide time of 1000 it
    // still waits at 999 and asks to spawn at 1000. No hide time means no wait.
    if (until && *until > MVUtils::EpochTime()) return false;
    simulation.Router().Send(SpawnCommand::Create(simulated.Id(), simulated.Id(),
                                                  wanderer.BlueprintName().value_or("")));
    return false;
}

// --- spawn -----------------------------------------------------------------------------------

void Wanderer::SpawnState::Enter(Simulation& simulation, Simulated& simulated) {
    simulated.command = nullptr;
    // HiddenState has asked the same before sending SPAWN; asking again covers a change in
    // between. The early return leaves the wanderer without taps, and Simulate keeps it unseen
    // until ABORT takes effect.
    if (StaysAway(Of(simulated))) {
        ResidentSteps::SendSelf(simulation, simulated, T::ABORT);
        return;
    }
    simulated.SetSimulatedQueryable(true);
    ResidentSteps::ClickOnly(simulated);
}

void Wanderer::SpawnState::Leave(Simulation&, Simulated&) {}

bool Wanderer::SpawnState::Simulate(Simulation& simulation, Simulated& simulated, Session&) {
    // On its way back to "hidden": it does not show itself meanwhile.
    if (StaysAway(Of(simulated))) return false;
    const Waypoint* waypoint = simulation.GetRandomWaypoint();
    // Without a waypoint nothing is sent, so the search for one is repeated at the next step while
    // it stays invisible.
    if (!waypoint) return false;
    // Moved first and shown second, so that it is never seen at the place where it was hidden.
    simulated.Warp(waypoint->Position(), simulation);
    simulated.SetVisible(true);
    ResidentSteps::SendSelf(simulation, simulated, T::WANDER);
    return false;
}

// --- wandering -------------------------------------------------------------------------------

void Wanderer::WanderingState::Enter(Simulation& simulation, Simulated& simulated) {
    simulated.command = nullptr;
    simulated.SetSimulatedQueryable(true);
    ResidentSteps::ClickOnly(simulated);
    simulated.DisplayState("walk");
    simulated.DisplayThoughtState(std::nullopt, simulation);
    GetWaypointPath(simulation, simulated);
    // Starts the wait that CheckForIdle tests in Simulate; Leave stops it, so every stay in this
    // state begins a new one.
    Of(simulated).StartCheckForIdle();
}

void Wanderer::WanderingState::Leave(Simulation& simulation, Simulated& simulated) {
    DropWalk(simulated);
    // The target is its own present position: it stops where it is, not at the waypoint it was
    // heading for.
    simulated.Warp(simulated.Position(), simulation);
    Of(simulated).StopCheckForIdle();
}

bool Wanderer::WanderingState::Simulate(Simulation& simulation, Simulated& simulated, Session&) {
    // The walk advances before the idle check, so the step that sends IDLE_PAUSE still moves the
    // wanderer.
    RandomWanderSimulate(simulation, simulated);
    if (Of(simulated).CheckForIdle()) ResidentSteps::SendSelf(simulation, simulated, T::IDLE_PAUSE);
    return false;
}

// --- idle ------------------------------------------------------------------------------------

void Wanderer::IdleState::Enter(Simulation& simulation, Simulated& simulated) {
    simulated.command = nullptr;
    simulated.SetSimulatedQueryable(true);
    simulated.DisplayState("idle");
    simulated.DisplayThoughtState(std::nullopt, simulation);
    ResidentSteps::ClickOnly(simulated);
    // The counterpart of the idle check in WanderingState: started here, tested in Simulate,
    // stopped in Leave.
    Of(simulated).StartCheckForResume();
}

void Wanderer::IdleState::Leave(Simulation&, Simulated& simulated) {
    Of(simulated).StopCheckForResume();
    NoInteractions(simulated);
}

bool Wanderer::IdleState::Simulate(Simulation& simulation, Simulated& simulated, Session&) {
    if (Of(simulated).CheckForResume()) ResidentSteps::SendSelf(simulation, simulated, T::WANDER);
    return false;
}

// --- clicked ---------------------------------------------------------------------------------

void Wanderer::ClickedState::Enter(Simulation& simulation, Simulated& simulated) {
    simulated.command = nullptr;
    simulated.SetSimulatedQueryable(true);
    // Further taps are shut out while the answer to this one is on its way.
    NoInteractions(simulated);
    ResidentSteps::SendSelf(simulation, simulated,
                            Of(simulated).DisableFlee() ? T::CHEER : T::FLEE);
    // The service is optional; without it the tap still makes the wanderer cheer or flee and is
    // just not recorded.
    if (auto* records = ServiceOf<&GameServices::residentRecords>(simulation))
        records->RecordTapWanderer(simulation, simulated);
}

void Wanderer::ClickedState::Leave(Simulation&, Simulated&) {}

// Nothing to watch for: Enter has already sent the command that leads on.
bool Wanderer::ClickedState::Simulate(Simulation&, Simulated&, Session&) { return false; }

// --- fleeing ---------------------------------------------------------------------------------

void Wanderer::FleeingState::Enter(Simulation& simulation, Simulated& simulated) {
    simulated.command = nullptr;
    simulated.SetSimulatedQueryable(true);
    NoInteractions(simulated);
    // The variable outlives the state, so it still reads true after an earlier flight. Without
    // this reset Simulate would return at its first test and a second flight would never end.
    simulated.Variable().SetItem(kFlightOver, false);
    // Without a waypoint there is no search: the flight ends where it stands.
    const Waypoint* waypoint = simulation.GetRandomWaypoint();
    simulated.Variable().SetItem("pathing", waypoint
                                                ? Value::FromObject(simulation.CreatePathing(
                                                      simulated.Position(), waypoint->Position()))
                                                : Value());
    simulated.ClearPathInfo();
    simulated.DisplayState("walk");
}

void Wanderer::FleeingState::Leave(Simulation&, Simulated&) {}

// An addition on top of the normal speed: with "speed" at 2 it gives 12, which makes 14 in total,
// seven times the base. A missing or non-numeric speed adds nothing.
float Wanderer::FleeingState::GetSpeedAddition(Simulated& simulated) {
    Value speed;
    if (!simulated.Variable().TryGetValue("speed", speed) || !speed.IsNumber()) return 0.0f;
    return 6.0f * static_cast<float>(speed.NumberAsDouble());
}

bool Wanderer::FleeingState::Simulate(Simulation& simulation, Simulated& simulated, Session&) {
    Value over;
    if (simulated.Variable().TryGetValue(kFlightOver, over) && over.IsBool() && over.AsBool())
        return false;
    // A search that fails sends ABORT, which this state does not take: the flight then ends
    // where the wanderer stands, as on arrival.
    if (!FollowPathSimulate(simulation, simulated) && !Stranded(simulated)) return false;
    // Set before COMPLETE is sent, so that steps taken before the state changes neither push the
    // hide time further nor record the flight again.
    simulated.Variable().SetItem(kFlightOver, true);
    ResidentEntity& wanderer = Of(simulated);
    // The duration is in the unit of the clock: at 1000 with a duration of 600 the wanderer is
    // hidden until 1600. A negative duration wraps in the unsigned sum to a time already past, so
    // -10 gives 990 and no wait.
    const uint64_t until =
        MVUtils::EpochTime() + static_cast<uint64_t>(static_cast<int64_t>(wanderer.HideDuration()));
    // Stored before the change of state because HiddenState reads it at its first step. The record
    // below gets the same value, so the saved time and the one in the world agree.
    wanderer.SetHideExpiresAt(until);
    ResidentSteps::SendSelf(simulation, simulated, T::COMPLETE);
    if (auto* records = ServiceOf<&GameServices::residentRecords>(simulation))
        records->RecordHideWanderer(simulation, simulated, until);
    return false;
}

// --- cheering --------------------------------------------------------------------------------

void Wanderer::TransitionallyAnimating::Enter(Simulation& simulation, Simulated& simulated) {
    simulated.command = nullptr;
    ResidentSteps::ShowAnimation(simulation, simulated, DisplayStateName(),
                                 DisplayThoughtStateName(),
                                 GetDisplayThoughtMaterial(simulation, simulated));
    NoInteractions(simulated);
    Of(simulated).SetHomeAvailability(false);
    // The delayed command is the timer, and no step counts the time: CheeringState gives 2, so
    // COMPLETE comes two seconds after the entry. A length must not be negative, as the unsigned
    // cast would turn it into an enormous delay.
    ResidentSteps::SendSelf(simulation, simulated, T::COMPLETE,
                            static_cast<uint64_t>(AnimationLength()));
}

void Wanderer::TransitionallyAnimating::Leave(Simulation& simulation, Simulated& simulated) {
    simulated.DisplayState("default");
    simulated.DisplayThoughtState(std::nullopt, simulation);
}

}  // namespace town
