// The progress calculators by resource did; the leveling manager is the one for XP.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "content/IResourceProgressCalculator.h"

namespace town {

class ResourceCalculatorManager {
  public:
    // Registers levelingManager as the calculator of ResourceManager::XP.
    explicit ResourceCalculatorManager(
        std::shared_ptr<IResourceProgressCalculator> levelingManager);

    // The registered calculator, or null.
    std::shared_ptr<IResourceProgressCalculator> GetResourceCalculator(int32_t resourceId) const;

    std::unordered_map<int32_t, std::shared_ptr<IResourceProgressCalculator>> calculators;
};

}  // namespace town
