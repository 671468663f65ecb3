// Puts the world's objects into a world as records replay, and the steps on them that only the
// world behaviours know: the building, resident, move, upgrade, treasure and wanderer spawn
// records ask, the world behaviours answer.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "gamestate/Identity.h"
#include "platform/engine/Vector2.h"

namespace town {

class Entity;
class Simulated;
class Simulation;

// Service: a game's services.worldObjects (the game a record applies to, the running game for a
// record as it confirms). Without it nothing is put into the world and no worker moves.
class WorldObjectService {
  public:
    // How a replayed record puts a resident into the world (the resident loader's arguments).
    struct ResidentLoad {
        Identity residence;
        std::optional<uint64_t> wishExpiresAt;
        std::optional<int32_t> hungerId;
        std::optional<int32_t> prevHungerId;
        uint64_t nextHungerTime = 0;
        std::optional<uint64_t> fullnessLength;
    };

    virtual ~WorldObjectService() = default;

    // Puts a saved building into the world at a world point, mirrored or not, at utcNow.
    virtual std::shared_ptr<Simulated> LoadBuilding(const std::shared_ptr<Entity>& building,
                                                    Simulation& simulation,
                                                    const platform::Vector2& position, bool flip,
                                                    uint64_t utcNow) = 0;
    // Puts a resident into the world; null when it does not load.
    virtual Simulated* LoadResident(const std::shared_ptr<Entity>& resident,
                                    const ResidentLoad& load, Simulation& simulation,
                                    uint64_t utcNow) = 0;
    // Puts a treasure chest into the world at a world point, at utcNow.
    virtual std::shared_ptr<Simulated> LoadTreasure(const std::shared_ptr<Entity>& chest,
                                                    Simulation& simulation,
                                                    const platform::Vector2& position,
                                                    uint64_t utcNow) = 0;
    // Puts a wanderer into the world hidden (hide expiry, flee lock, world, now).
    virtual std::shared_ptr<Simulated> LoadWanderer(const std::shared_ptr<Entity>& wanderer,
                                                    std::optional<uint64_t> hideExpiresAt,
                                                    std::optional<bool> disableFlee,
                                                    Simulation& simulation, uint64_t utcNow) = 0;
    // Wraps a building of the ANNEX kind as an annex.
    virtual void ExtendAnnex(Simulated& building, Simulation& simulation) = 0;
    // Moves the building's worker onto its point of interest.
    virtual void AdjustWorkerPosition(Simulated& building, Simulation& simulation) = 0;
};

}  // namespace town
