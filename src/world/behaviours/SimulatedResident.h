// The resident behaviour: putting a resident into the world beside its residence.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "content/Reward.h"
#include "gamestate/Identity.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/entities/Entity.h"

namespace town {

class Simulated::Resident {
  public:
    Resident() = delete;

    // The resident of the entity in the world at its residence's point of interest, in "idle",
    // managed by the crowd manager; null (and nothing made) when the residence is not in the
    // world. utcNow is the caller's reading of the clock (UTC epoch seconds): without a
    // fullness length the resident is full until nextHungerTime, 0 s when that is not later.
    static std::shared_ptr<Simulated> Load(
        const EntityPtr& residentEntity, const Identity& residence,
        std::optional<uint64_t> wishExpiresAt, std::optional<int32_t> wishId,
        std::optional<int32_t> previousWishId, uint64_t nextHungerTime,
        std::optional<uint64_t> fullnessLength, const RewardPtr& matchBonus, Simulation& simulation,
        uint64_t utcNow);
};

}  // namespace town
