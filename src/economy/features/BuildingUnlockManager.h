// The building dids that quests and rewards unlocked for purchase.
#pragma once

#include <cstdint>
#include <vector>

namespace town {

class BuildingUnlockManager {
  public:
    // An empty list; reads nothing.
    BuildingUnlockManager() = default;

    // Appends the did unless it is there.
    void UnlockBuilding(int32_t buildingDid);
    bool CheckBuildingUnlock(int32_t buildingdid) const;

    // In unlock order, no did twice.
    const std::vector<int32_t>& UnlockedBuildings() const { return unlockedBuildings; }

  private:
    std::vector<int32_t> unlockedBuildings;
};

}  // namespace town
