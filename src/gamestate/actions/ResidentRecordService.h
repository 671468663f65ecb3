// Records what a resident or a wanderer did in the world: their states ask, gamestate's recorded
// actions answer.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "gamestate/Identity.h"

namespace town {

class Cost;
class Reward;
class Simulated;
class Simulation;

// Service: a world's Simulation::services->residentRecords. Without the service (a bare world)
// nothing is recorded.
class ResidentRecordService {
  public:
    virtual ~ResidentRecordService() = default;

    // Each record goes to the world's change callback; a world without one records nothing.
    // "nw" for the resident's new wish.
    virtual void RecordNewWish(Simulation& simulation, Simulated& resident, int32_t wish,
                               std::optional<int32_t> previous, uint64_t expiresAt) = 0;
    // "fw" for the resident whose wish ran out.
    virtual void RecordFailWish(Simulation& simulation, Simulated& resident) = 0;
    // "fu" for the fed resident with its food's reward (null for none) and the drop; the pickup
    // is registered when there are both.
    virtual void RecordFeedUnit(Simulation& simulation, Simulated& resident, uint64_t hungerPeriod,
                                int32_t food, std::optional<int32_t> previous,
                                const std::shared_ptr<Reward>& reward,
                                const std::optional<Identity>& dropId) = 0;
    // "emb" for the bonus earned.
    virtual void RecordEarnMatchBonus(Simulation& simulation, Simulated& resident,
                                      const std::shared_ptr<Reward>& bonus) = 0;
    // "cmb" for the bonus collected with its drop, and registers its pickup.
    virtual void RecordCollectMatchBonus(Simulation& simulation, Simulated& resident,
                                         const std::shared_ptr<Reward>& bonus,
                                         const std::optional<Identity>& dropId) = 0;
    // "rh" for a rushed fullness with its cost and the new hunger time.
    virtual void RecordRushHunger(Simulation& simulation, Simulated& resident,
                                  const std::shared_ptr<Cost>& cost, uint64_t hungryAt) = 0;
    // "tw" for the tapped wanderer.
    virtual void RecordTapWanderer(Simulation& simulation, Simulated& wanderer) = 0;
    // "hw" for the wanderer hidden until that epoch second.
    virtual void RecordHideWanderer(Simulation& simulation, Simulated& wanderer,
                                    uint64_t hideExpiresAt) = 0;
};

}  // namespace town
