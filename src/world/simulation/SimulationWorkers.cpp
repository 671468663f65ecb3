// The world's worker spawners, construction workers and waypoints.
#include <algorithm>
#include <limits>

#include "foundation/Exception.h"
#include "platform/services/Random.h"
#include "world/grid/Terrain.h"
#include "world/grid/Waypoint.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/SpawnCommand.h"

namespace town {

// Keeps the world's worker spawners and waypoints and picks from them. A waypoint lives both in a
// dictionary by key and in a list, and the two must change together: Set and RemoveWaypoint update
// both. GetRandomWaypoint draws from a cached selection of the list, which adding or removing a
// waypoint marks as stale. New workers start at the nearest spawner, or at their building when
// there is none.
const Simulation::WaypointPtr& Simulation::WaypointIndexer::Get(const std::string& key) const {
    auto found = dictionary->find(key);
    if (found == dictionary->end())
        throw KeyNotFoundException("The given key '" + key +
                                   "' was not present in the dictionary.");
    return found->second;
}

void Simulation::WaypointIndexer::Set(const std::string& key, WaypointPtr waypoint) {
    auto drop = [this](const WaypointPtr& gone) {
        list->erase(std::remove(list->begin(), list->end(), gone), list->end());
    };
    auto found = dictionary->find(key);
    if (found != dictionary->end()) {
        // The replaced waypoint leaves the list before its dictionary entry is overwritten, while
        // its pointer is still at hand.
        drop(found->second);
        found->second = waypoint;
    } else {
        dictionary->emplace(key, waypoint);
    }
    // The same waypoint may be listed already, for instance when it is set again under its own
    // key. Dropping it first keeps a single entry, now at the end.
    drop(waypoint);
    list->push_back(std::move(waypoint));
}

void Simulation::AddWorkerSpawner(Simulated& simulated) {
    // A second add under the same id keeps the first entry. The map holds a plain pointer, so the
    // entry has to go before the object does.
    workerSpawners.emplace(simulated.Id(), &simulated);
}

void Simulation::TryWorkerSpawnerCleanup(const Identity& id) { workerSpawners.erase(id); }

Simulated* Simulation::GetClosestWorkerSpawner(const platform::Vector2& location) const {
    Simulated* closest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (const auto& [id, spawner] : workerSpawners) {
        // Distance is measured to the spawner's point of interest, which is also where SpawnWorker
        // puts the worker.
        const float distance = (spawner->PointOfInterest() - location).magnitude();
        // Only a strictly nearer spawner replaces the first found.
        if (!closest || distance < best) {
            closest = spawner;
            best = distance;
        }
    }
    return closest;
}

std::shared_ptr<Simulated> Simulation::SpawnWorker(Simulated& building) {
    std::shared_ptr<Simulated> worker = CreateSimulated(WORKER, platform::Vector2(0.0f, 0.0f));
    if (Simulated* spawner = GetClosestWorkerSpawner(building.Position())) {
        worker->Warp(spawner->PointOfInterest(), *this);
    } else {
        // With no spawner the worker starts at the building itself, and a spawn command goes out
        // through the router.
        worker->Warp(building.PointOfInterest(), *this);
        router.Send(SpawnCommand::Create(Identity::Null(), building.Id(), WORKER));
    }
    worker->SetVisible(true);
    return worker;
}

void Simulation::AddWaypoint(Simulated& sim) {
    waypointIndexer.Set(sim.Id().Describe(), std::make_shared<town::Waypoint>(sim));
    boughtWaypointsFresh = false;
}

void Simulation::RemoveWaypoint(Simulated& sim) {
    auto found = waypointDictionary.find(sim.Id().Describe());
    if (found == waypointDictionary.end()) return;
    const WaypointPtr gone = found->second;
    waypointList.erase(std::remove(waypointList.begin(), waypointList.end(), gone),
                       waypointList.end());
    waypointDictionary.erase(found);
    // The cache holds plain pointers, so it must be rebuilt before it is used again, or it could
    // hand out the removed waypoint.
    boughtWaypointsFresh = false;
}

town::Waypoint* Simulation::GetRandomWaypoint() const {
    if (!terrain) return nullptr;
    std::vector<town::Waypoint*>& bought = boughtWaypoints;
    // Three things make the cache stale: a cleared flag, another terrain, or a changed purchase
    // version, as newly bought land can bring in more waypoints.
    if (!boughtWaypointsFresh || boughtWaypointsTerrain != terrain ||
        boughtWaypointsLand != terrain->PurchaseVersion())
        CollectBoughtWaypoints();
    if (bought.empty()) return nullptr;
    const int32_t index = platform::Random::Shared().Next(0, static_cast<int32_t>(bought.size()));
    return bought[static_cast<size_t>(index)];
}

// The terrain must be set, which GetRandomWaypoint checks before it calls. The method is const,
// yet refills the cache.
void Simulation::CollectBoughtWaypoints() const {
    std::vector<town::Waypoint*>& bought = boughtWaypoints;
    bought.clear();
    boughtWaypointsFresh = true;
    boughtWaypointsTerrain = terrain;
    boughtWaypointsLand = terrain->PurchaseVersion();
    // Each waypoint's place is two pointers away, both most likely out of the cache: the
    // waypoints a few ahead are fetched early, and their objects' places a few less ahead.
    constexpr size_t kAhead = 8;
    const size_t count = waypointList.size();
    for (size_t i = 0; i < count; ++i) {
        // Waypoint 24 is fetched at i = 8, its object's position at i = 16, and both are used at i
        // = 24. The second fetch reads through the waypoint, hence the longer lead of the first.
        if (i + 2 * kAhead < count) __builtin_prefetch(waypointList[i + 2 * kAhead].get());
        if (i + kAhead < count) __builtin_prefetch(&waypointList[i + kAhead]->sim->Position());
        town::Waypoint* waypoint = waypointList[i].get();
        if (terrain->CheckIsPurchasedArea(waypoint->Position())) bought.push_back(waypoint);
    }
}

}  // namespace town
