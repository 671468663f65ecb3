/*
 * Moves an object over the terrain in two phases whose data lives in the object's variables. While
 * no route is stored, FollowPathSimulate has FindPath spend one slice of the search per call; once
 * the search ends well, the route takes the search's place and FollowPath walks it node by node. A
 * failed search leaves neither, which Stranded reports. RandomWanderSimulate closes the circle by
 * asking GetWaypointPath for a new search whenever the object is stranded or has arrived.
 */
#include "world/behaviours/SimulatedFollowingPath.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/services/Random.h"
#include "world/grid/Path.h"
#include "world/grid/Terrain.h"
#include "world/grid/TerrainPathing.h"
#include "world/grid/Waypoint.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/AbortCommand.h"
#include "world/simulation/entities/PropertyBag.h"

namespace town {

namespace {

using Route = Path<GridPosition>;

constexpr const char* kPathing = "pathing";
constexpr const char* kPathGoal = "pathGoal";
constexpr const char* kPath = "path";
constexpr const char* kSpeed = "speed";
constexpr const char* kVariance = "speed.variance";
constexpr int kWaypointTries = 100;

// Null means that nothing usable is stored under the key; the callers test for null and never for
// the key itself.
template <class T>
std::shared_ptr<T> Stored(const Simulated& simulated, const char* key) {
    Value value;
    if (!simulated.Variable().TryGetValue(key, value)) return nullptr;
    return value.AsObject<T>();
}

// An absent or non-numeric variable gives the fallback, so an object without "speed" counts as
// speed 0 and one without a variance as factor 1.
float Number(const Simulated& simulated, const char* key, float otherwise) {
    Value value;
    if (!simulated.Variable().TryGetValue(key, value) || !value.IsNumber()) return otherwise;
    return static_cast<float>(value.NumberAsDouble());
}

}  // namespace

float Simulated::FollowingPath::GetSpeedAddition(Simulated&) { return 0.0f; }

bool Simulated::FollowingPath::PathFound(Simulation&, Simulated& simulated) {
    return Stored<Route>(simulated, kPath) != nullptr;
}

bool Simulated::FollowingPath::Stranded(const Simulated& simulated) {
    return !Stored<Route>(simulated, kPath) && !Stored<TerrainPathing>(simulated, kPathing);
}

void Simulated::FollowingPath::FindPath(Simulation& simulation, Simulated& simulated) {
    const std::shared_ptr<TerrainPathing> pathing = Stored<TerrainPathing>(simulated, kPathing);
    if (!pathing) return;
    ReadWriteIndexer& variable = simulated.Variable();
    variable.SetItem(kPathGoal, Value::FromObject(std::make_shared<GridPosition>(pathing->Goal())));
    switch (pathing->Seek(PATHING_BUDGET)) {
        case PathFinder2::PROGRESS::FAILED:
            // The queue is emptied before ABORT is sent; the other way round the ABORT could be
            // swept away with the old commands.
            simulated.ClearCommands();
            simulation.Router().Send(AbortCommand::Create(simulated.Id(), simulated.Id()));
            // Dropped, so the failed search is not repeated every step, emptying the queue
            // each time.
            variable.SetItem(kPathing, Value());
            break;
        case PathFinder2::PROGRESS::DONE: {
            std::shared_ptr<Route> route;
            pathing->BuildPath(route);
            // Begin comes before the route is stored, because FollowPath reads Done() and
            // Current() without starting the route itself.
            if (route) route->Begin();
            simulated.ClearPathInfo();
            variable.SetItem(kPath, Value::FromObject(route));
            variable.SetItem(kPathing, Value());
            // Drawn once per route, so the pace stays even along one route and differs a little
            // from walker to walker.
            variable.SetItem(kVariance, GetMovespeedVariance());
            break;
        }
        // Still searching: "pathing" stays stored and the next call continues the same search with
        // a fresh budget.
        default:
            break;
    }
}

// Makes at most one move per call, toward the first node that is not yet within reach.
bool Simulated::FollowingPath::FollowPath(Simulation& simulation, Simulated& simulated) {
    const std::shared_ptr<Route> route = Stored<Route>(simulated, kPath);
    if (!route) return false;
    const platform::Vector2 position = simulated.Position();
    // Nodes within reach are passed in the same step, the arrival too.
    while (!route->Done()) {
        const platform::Vector2 offset = Terrain::ComputeWorldPosition(route->Current()) - position;
        // Strictly less: an offset of (6, 8) has the square 100 and is still walked to, while (6,
        // 7) with 85 is passed.
        if (offset.sqrMagnitude() < TOLSQ) {
            route->Next();
            continue;
        }
        const float distance = offset.magnitude();
        const float speed = Number(simulated, kSpeed, 0.0f) + GetSpeedAddition(simulated);
        // Capped at the distance so that a long time step cannot overshoot the node. With 12 units
        // to go, a time step of 0.5 and speed 50, the 25 units become 12; the rest is not carried
        // on to the next node.
        const float step =
            std::min(distance, simulation.TimeStep() * speed * Number(simulated, kVariance, 1.0f));
        // The distance is at least 10 here, since nearer nodes were passed above, so the division
        // never meets zero.
        const platform::Vector2 direction = offset / distance;
        simulated.SetPosition(position + direction * step);
        return false;
    }
    // The object stays where it stopped, which may be just short of the last node; it is not
    // pulled onto that node. A route that is already done arrives here without any move.
    simulated.Warp(position, simulation);
    return true;
}

// Searching and walking never share a call: the call that finds the route still answers false, and
// the first move comes with the next one.
bool Simulated::FollowingPath::FollowPathSimulate(Simulation& simulation, Simulated& simulated) {
    if (!PathFound(simulation, simulated)) {
        FindPath(simulation, simulated);
        return false;
    }
    if (!FollowPath(simulation, simulated)) return false;
    simulated.command = nullptr;
    return true;
}

void Simulated::FollowingPath::GetWaypointPath(Simulation& simulation, Simulated& simulated) {
    simulated.Variable().SetItem(kPathing, Value());
    simulated.ClearPathInfo();
    // A null draw is simply tried again; the first waypoint drawn ends the loop, with the search
    // starting from the object's present position.
    for (int i = 0; i < kWaypointTries; ++i) {
        if (Waypoint* waypoint = simulation.GetRandomWaypoint()) {
            simulated.Variable().SetItem(
                kPathing, Value::FromObject(simulation.CreatePathing(simulated.Position(),
                                                                     waypoint->Position())));
            return;
        }
    }
}

void Simulated::FollowingPath::RandomWanderSimulate(Simulation& simulation, Simulated& simulated) {
    // The tests run left to right, so FollowPathSimulate runs only when the "path" key exists and
    // the object is not stranded. Its true on arrival starts the next leg in the same call.
    if (!simulated.Variable().ContainsKey(kPath) || Stranded(simulated) ||
        FollowPathSimulate(simulation, simulated))
        GetWaypointPath(simulation, simulated);
}

float Simulated::FollowingPath::GetMovespeedVariance() {
    return platform::Random::Shared().Range(0.95f, 1.05f);
}

}  // namespace town
