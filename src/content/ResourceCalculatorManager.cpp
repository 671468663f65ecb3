/*
 * Looks up progress calculators by resource id in a map that the constructor seeds with one entry.
 */
#include "content/ResourceCalculatorManager.h"

#include <utility>

#include "content/ResourceManager.h"

namespace town {

ResourceCalculatorManager::ResourceCalculatorManager(
    std::shared_ptr<IResourceProgressCalculator> levelingManager) {
    // The key is the value XP holds at this moment; a later change of that id does not move the
    // entry.
    calculators[ResourceManager::XP] = std::move(levelingManager);
}

std::shared_ptr<IResourceProgressCalculator> ResourceCalculatorManager::GetResourceCalculator(
    int32_t resourceId) const {
    auto it = calculators.find(resourceId);
    return it == calculators.end() ? nullptr : it->second;
}

}  // namespace town
