#include "world/behaviours/SimulatedResident.h"

#include "content/EntityManager.h"
#include "content/ResourceManager.h"
#include "world/behaviours/BehaviourHooks.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/EntityDecorator.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

std::shared_ptr<Simulated> Simulated::Resident::Load(
    const EntityPtr& residentEntity, const Identity& residence,
    std::optional<uint64_t> wishExpiresAt, std::optional<int32_t> wishId,
    std::optional<int32_t> previousWishId, uint64_t nextHungerTime,
    std::optional<uint64_t> fullnessLength, const RewardPtr& matchBonus, Simulation& simulation,
    uint64_t utcNow) {
    auto resident = residentEntity->GetDecorator<ResidentEntity>();
    resident->SetResidence(residence);
    resident->SetHungryAt(nextHungerTime);
    // A hunger time already reached leaves nothing to wait for, never a wrapped length.
    const uint64_t fullness =
        fullnessLength.value_or(nextHungerTime > utcNow ? nextHungerTime - utcNow : 0);
    resident->SetFullnessLength(fullness);
    resident->SetFullnessRushCostFull(ResourceManager::CalculateFullnessRushCost(fullness));
    resident->SetHungerResourceId(wishId);
    resident->SetPreviousResourceId(previousWishId);
    resident->SetWishExpiresAt(wishExpiresAt);
    resident->SetMatchBonus(matchBonus);

    Simulated* home = simulation.FindSimulated(residence);
    if (!home) return nullptr;
    const platform::Vector2 at = home->PointOfInterest();
    std::shared_ptr<Simulated> simulated = simulation.CreateSimulated(
        residentEntity, EntityManager::ResidentActions->at("idle").get(), at);
    simulated->Warp(at, simulation);
    simulated->SetVisible(true);
    simulated->SetIsSwarmManaged(true);
    if (BehaviourHooks::AddSwarmResident) BehaviourHooks::AddSwarmResident(resident);
    return simulated;
}

}  // namespace town
