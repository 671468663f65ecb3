/*
 * Keeps the number of residents outside near a limit and tracks those stored in buildings. A
 * resident moves from the outside list to the transition list when OnUpdate has it sent home;
 * StoreResident then takes it out of both lists, notes its identity under its building and removes
 * it from the world; RestoreResidents brings the building's residents back. The lists hold
 * entities, while stored residents are kept by building address, so RemoveResident needs the
 * building to forget one.
 */
#include "economy/swarm/SwarmManager.h"

#include <algorithm>

#include "content/EntityManager.h"
#include "foundation/CommonUtils.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "platform/services/Random.h"
#include "world/behaviours/KindStates.h"
#include "world/behaviours/SimulatedBuilding.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/GoHomeCommand.h"
#include "world/simulation/entities/BuildingEntity.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

namespace {

bool Contains(const std::vector<SwarmManager::ResidentPtr>& list,
              const SwarmManager::ResidentPtr& entity) {
    return std::find(list.begin(), list.end(), entity) != list.end();
}

void Erase(std::vector<SwarmManager::ResidentPtr>& list, const SwarmManager::ResidentPtr& entity) {
    // Matches the same entity object, not an equal identity, and does nothing when it is not
    // listed.
    list.erase(std::remove(list.begin(), list.end(), entity), list.end());
}

// Whether the resident's blueprint starts it in the residents' idle state.
bool StartsIdle(const ResidentEntity& entity) {
    const StateActionTablePtr& table = EntityManager::ResidentActions;
    // Each missing piece answers false, and OnUpdate then leaves the resident alone.
    if (!table) return false;
    auto idle = table->find("idle");
    if (idle == table->end() || !idle->second) return false;
    Value action;
    if (!entity.Invariable().TryGetValue("action", action)) return false;
    return action.AsObject<Simulated::StateAction>() == idle->second;
}

}  // namespace

std::shared_ptr<SwarmManager> SwarmManager::_instance;

SwarmManager::SwarmManager() {
    // The low-memory pair and the other pair are the same numbers.
    const bool lowMemory = CommonUtils::TextureLod() == CommonUtils::LevelOfDetail::Low;
    minSoftResidents = lowMemory ? LOW_MEM_SOFT_MIN : HIGH_MEM_SOFT_MIN;
    maxSoftResidents = lowMemory ? LOW_MEM_SOFT_MAX : HIGH_MEM_SOFT_MAX;
}

std::shared_ptr<SwarmManager> SwarmManager::Instance() {
    if (!_instance) _instance = std::make_shared<SwarmManager>();
    return _instance;
}

void SwarmManager::Cleanup() {
    if (!_instance) return;
    // Emptied before the reset, so anyone still holding the shared pointer finds no residents or
    // building addresses in it; the next Instance call starts a new manager.
    _instance->outsideList.clear();
    _instance->transitionList.clear();
    _instance->inHomeList.clear();
    _instance.reset();
}

void SwarmManager::AddResident(const ResidentPtr& entity) {
    if (!entity) {
        MVUtils::WarningLog("Tried to add a null resident entity to swarm manager.");
        return;
    }
    if (!Contains(outsideList, entity)) outsideList.push_back(entity);
}

void SwarmManager::RemoveResident(const ResidentPtr& entity, const Simulated* building) {
    if (!entity) {
        MVUtils::WarningLog("Tried to remove a null resident entity to swarm manager.");
        return;
    }
    Erase(outsideList, entity);
    Erase(transitionList, entity);
    // Drops the building's entry whichever resident it names; without a building, stored residents
    // stay as they are.
    if (building) inHomeList.erase(building);
}

void SwarmManager::SwitchResident(const ResidentPtr& entity) {
    if (!entity) {
        MVUtils::WarningLog("Tried to switch a null resident entity to swarm manager.");
        return;
    }
    Erase(outsideList, entity);
    if (!Contains(transitionList, entity)) transitionList.push_back(entity);
}

void SwarmManager::MoveResidentInside(Simulation& simulation) {
    // Works on a copy, so a resident whose home is unavailable is only passed over for this call
    // and stays in outsideList. Each turn either removes a candidate or returns, so the loop ends,
    // having moved at most one resident.
    std::vector<ResidentPtr> candidates = outsideList;
    while (!candidates.empty()) {
        const int32_t count = static_cast<int32_t>(candidates.size());
        const int32_t index = platform::Random::Shared().Next(0, count);
        ResidentPtr chosen = candidates[static_cast<size_t>(index)];
        if (!chosen->HomeAvailability()) {
            candidates.erase(candidates.begin() + index);
            continue;
        }
        SwitchResident(chosen);
        ResidentInIdle(simulation, chosen);
        return;
    }
}

void SwarmManager::ResidentInIdle(Simulation& simulation, const ResidentPtr& entity) {
    Simulated* home = simulation.FindSimulated(entity->Residence());
    if (!home) {
        MVUtils::ErrorLog("Failed to find residents home");
        return;
    }
    // A resident that is not in the world has nothing to walk home with.
    Simulated* resident = simulation.FindSimulated(entity->Id());
    if (!resident) return;
    // Cleared before the send, so that the clearing cannot touch the go-home command.
    resident->ClearPendingCommands();
    simulation.Router().Send(
        GoHomeCommand::Create(entity->Id(), entity->Id(), home->PointOfInterest()));
}

void SwarmManager::StoreResident(Simulation& simulation, const ResidentPtr& entity) {
    if (!entity) {
        MVUtils::ErrorLog("Tried to store a null resident in swarm manager");
        return;
    }
    Simulated* home = simulation.FindSimulated(entity->Residence());
    if (!home) {
        // Removing it would lose the resident: nothing could bring it back.
        MVUtils::ErrorLog("Failed to find residents home");
        return;
    }
    Erase(outsideList, entity);
    Erase(transitionList, entity);
    // One entry per building: a second resident stored there replaces the first's identity.
    inHomeList[home] = entity->Id();
    // From now on the hunger time holds the seconds left; a time already past is none left,
    // not a wrapped difference.
    const uint64_t now = MVUtils::EpochTime();
    const uint64_t hungryAt = entity->HungryAt();
    // With now at 1200, a hunger time of 1500 becomes 300 and one of 1000 becomes 0. This must run
    // once per stay: a second call would take the 300 for a time long past and store 0.
    entity->SetHungryAt(hungryAt > now ? hungryAt - now : 0);
    if (Simulated* resident = simulation.FindSimulated(entity->Id()))
        simulation.RemoveSimulated(*resident);
}

void SwarmManager::RestoreResidents(Simulation& simulation, Simulated& building) {
    if (!inHomeList.count(&building)) return;
    ListPtr dids = building.HasEntity<BuildingEntity>()
                       ? building.GetEntity<BuildingEntity>()->ResidentDids()
                       : nullptr;
    if (!dids) return;
    bool first = true;
    for (const Value& did : *dids) {
        if (!Simulated::Building::TryAddResident(simulation, building, did.AsInt32(), std::nullopt))
            MVUtils::ErrorLog(
                "SwarmManager.RestoreResident - Failed to retrieve resident from building");
        // The entry stays until the first TryAddResident has returned, so StoredIn can still name
        // the stored resident during that call. An empty list of dids leaves the entry in place.
        if (first) inHomeList.erase(&building);
        first = false;
    }
}

std::optional<Identity> SwarmManager::StoredIn(const Simulated& building) const {
    auto it = inHomeList.find(&building);
    if (it == inHomeList.end()) return std::nullopt;
    return it->second;
}

void SwarmManager::OnUpdate(Simulation& simulation, float /*dT*/) {
    const auto outside = static_cast<int64_t>(outsideList.size());
    // Moves at most one resident per update. With a maximum of 20 and 23 outside, three updates
    // bring the count down to 20 if homes are available, and then it stops.
    if (outside >= minSoftResidents && outside > maxSoftResidents) MoveResidentInside(simulation);
    // Sending home changes no list, but a copy keeps the walk safe all the same.
    const std::vector<ResidentPtr> onTheirWay = transitionList;
    for (const ResidentPtr& resident : onTheirWay) {
        // Residents that start idle are ordered home again on each update until StoreResident or
        // RemoveResident takes them off the transition list.
        if (StartsIdle(*resident)) ResidentInIdle(simulation, resident);
    }
}

}  // namespace town
