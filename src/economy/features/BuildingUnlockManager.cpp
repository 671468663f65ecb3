/*
 * Keeps the dids in a vector searched from the front; unlocking looks first, so a repeated did
 * changes neither list nor order.
 */
#include "economy/features/BuildingUnlockManager.h"

#include <algorithm>

namespace town {

void BuildingUnlockManager::UnlockBuilding(int32_t buildingDid) {
    if (!CheckBuildingUnlock(buildingDid)) unlockedBuildings.push_back(buildingDid);
}

bool BuildingUnlockManager::CheckBuildingUnlock(int32_t buildingdid) const {
    return std::find(unlockedBuildings.begin(), unlockedBuildings.end(), buildingdid) !=
           unlockedBuildings.end();
}

}  // namespace town
