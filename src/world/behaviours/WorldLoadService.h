// Puts a saved object back into a world: the records ask, the world behaviours' loaders answer.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

namespace town {

class Entity;
class Simulated;
class Simulation;

// Service: a game's services.loaders (the game a record applies to). Without the service
// nothing is put into the world.
class WorldLoadService {
  public:
    virtual ~WorldLoadService() = default;

    // Puts a wanderer into the world hidden (hide expiry, flee lock, world, now).
    virtual std::shared_ptr<Simulated> LoadWanderer(const std::shared_ptr<Entity>& wanderer,
                                                    std::optional<uint64_t> hideExpiresAt,
                                                    std::optional<bool> disableFlee,
                                                    Simulation& simulation, uint64_t utcNow) = 0;
};

}  // namespace town
