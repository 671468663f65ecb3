// The world load service answered by the world behaviours' own loaders.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "world/behaviours/WorldLoadService.h"

namespace town {

class BehaviourLoaders : public WorldLoadService {
  public:
    std::shared_ptr<Simulated> LoadWanderer(const std::shared_ptr<Entity>& wanderer,
                                            std::optional<uint64_t> hideExpiresAt,
                                            std::optional<bool> disableFlee, Simulation& simulation,
                                            uint64_t utcNow) override;
};

}  // namespace town
