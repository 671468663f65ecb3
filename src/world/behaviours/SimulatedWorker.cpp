/*
 * Takes a worker from standing to a walk to the site, the work there and the walk back. Both walks
 * begin in StartWalk and are advanced by FollowPathSimulate; arrival at the site makes the worker
 * send itself an ErectCommand, while arrival on the way back is reported by returning true from
 * Simulate. Standing and working have no end of their own and last until a command from elsewhere.
 * An Enter that needs data from the command must read it before the command is cleared.
 */
#include "world/behaviours/SimulatedWorker.h"

#include <memory>
#include <string>

#include "foundation/MVUtils.h"
#include "platform/engine/Vector2.h"
#include "world/behaviours/BuildingReports.h"
#include "world/grid/TerrainPathing.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/ErectCommand.h"

namespace town {

using Worker = Simulated::Worker;

const std::shared_ptr<Worker::IdleState> Worker::Idle = std::make_shared<IdleState>();
const std::shared_ptr<Worker::MovingState> Worker::Moving = std::make_shared<MovingState>();
const std::shared_ptr<Worker::ErectingState> Worker::Erecting = std::make_shared<ErectingState>();
const std::shared_ptr<Worker::ReturningState> Worker::Returning =
    std::make_shared<ReturningState>();

namespace {

// A new search to goal in place of any old route; the command is consumed; the walk shows.
void StartWalk(Simulation& simulation, Simulated& simulated, const platform::Vector2& goal) {
    // The search starts from where the worker stands now, so a walk can be redirected halfway.
    simulated.Variable().SetItem(
        "pathing", Value::FromObject(simulation.CreatePathing(simulated.Position(), goal)));
    simulated.ClearPathInfo();
    simulated.command = nullptr;
    simulated.DisplayState("walk");
    simulated.DisplayThoughtState(std::nullopt, simulation);
}

// Gives an empty text when there is no command, no such property or no identity in it, so the log
// line can be built in any case.
std::string IdentityText(const CommandPtr& command, const char* key) {
    if (!command || !command->HasProperty(key)) return "";
    std::shared_ptr<Identity> id = command->Item(key).AsObject<Identity>();
    return id ? id->ToString() : "";
}

}  // namespace

void Worker::IdleState::Enter(Simulation& simulation, Simulated& simulated) {
    simulated.command = nullptr;
    simulated.Warp(simulated.Position(), simulation);
    simulated.DisplayState("idle");
    simulated.DisplayThoughtState(std::nullopt, simulation);
}

void Worker::IdleState::Leave(Simulation&, Simulated&) {}

bool Worker::IdleState::Simulate(Simulation&, Simulated&, Session&) { return false; }

void Worker::MovingState::Enter(Simulation& simulation, Simulated& simulated) {
    std::shared_ptr<platform::Vector2> goal;
    // A command without a position leaves goal empty, and the worker then gets its own place as
    // the goal.
    if (simulated.command && simulated.command->HasProperty("position"))
        goal = simulated.command->Item("position").AsObject<platform::Vector2>();
    // StartWalk takes the goal by reference and clears the command on the way; the local pointer
    // keeps the position alive until it returns.
    StartWalk(simulation, simulated, goal ? *goal : simulated.Position());
}

void Worker::MovingState::Leave(Simulation&, Simulated&) {}

bool Worker::MovingState::Simulate(Simulation& simulation, Simulated& simulated, Session&) {
    // The command is addressed to the worker itself and carries the null identity, so it names no
    // building.
    if (FollowPathSimulate(simulation, simulated))
        simulation.Router().Send(
            ErectCommand::Create(simulated.Id(), simulated.Id(), Identity::Null(), 0));
    return false;
}

void Worker::ErectingState::Enter(Simulation& simulation, Simulated& simulated) {
    BuildingReports::PlaySound(simulation, "Construction");
    simulated.DisplayState("work");
    simulated.DisplayThoughtState(std::nullopt, simulation);
    // Has to come before the command is cleared below, because the building's identity is read
    // from it.
    MVUtils::DebugLog(Value("Worker(" + simulated.Id().ToString() + "):Erecting(" +
                            IdentityText(simulated.command, "building") + ")"));
    simulated.command = nullptr;
}

void Worker::ErectingState::Leave(Simulation&, Simulated& simulated) {
    simulated.DisplayState("default");
}

bool Worker::ErectingState::Simulate(Simulation&, Simulated&, Session&) { return false; }

void Worker::ReturningState::Enter(Simulation& simulation, Simulated& simulated) {
    // Closest to where the worker stands on entry; the choice is not made again during the walk.
    // With no spawner in the town the goal is its own position.
    const Simulated* spawner = simulation.GetClosestWorkerSpawner(simulated.Position());
    StartWalk(simulation, simulated, spawner ? spawner->PointOfInterest() : simulated.Position());
}

void Worker::ReturningState::Leave(Simulation&, Simulated&) {}

bool Worker::ReturningState::Simulate(Simulation& simulation, Simulated& simulated, Session&) {
    // Arrival is tested first, and Stranded is asked only while the walk has not ended.
    if (FollowPathSimulate(simulation, simulated)) return true;
    // A route that cannot be found leaves the worker to go where it stands.
    return Stranded(simulated);
}

}  // namespace town
