// The world-object service answered by the world behaviours' loaders and steps.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "gamestate/WorldObjectService.h"

namespace town {

// Has no fields: each method forwards to a static function of a behaviour nested in Simulated, so
// one instance can serve several simulations.
class BehaviourWorldObjects : public WorldObjectService {
  public:
    // The caller gives position and flip, which are passed on unchanged.
    std::shared_ptr<Simulated> LoadBuilding(const std::shared_ptr<Entity>& building,
                                            Simulation& simulation,
                                            const platform::Vector2& position, bool flip,
                                            uint64_t utcNow) override;
    // Unlike the other loaders this returns a plain pointer, which gives the caller no share in
    // the resident's ownership; don't delete it or keep it beyond the resident's life.
    Simulated* LoadResident(const std::shared_ptr<Entity>& resident, const ResidentLoad& load,
                            Simulation& simulation, uint64_t utcNow) override;
    std::shared_ptr<Simulated> LoadTreasure(const std::shared_ptr<Entity>& chest,
                                            Simulation& simulation,
                                            const platform::Vector2& position,
                                            uint64_t utcNow) override;
    // Both optionals may be empty, and that reaches the wanderer's loader as it is.
    std::shared_ptr<Simulated> LoadWanderer(const std::shared_ptr<Entity>& wanderer,
                                            std::optional<uint64_t> hideExpiresAt,
                                            std::optional<bool> disableFlee, Simulation& simulation,
                                            uint64_t utcNow) override;
    void ExtendAnnex(Simulated& building, Simulation& simulation) override;
    void AdjustWorkerPosition(Simulated& building, Simulation& simulation) override;
};

}  // namespace town
