// The register of resident costumes; so far the player's unlocked costumes and their queries.
#pragma once

#include <cstdint>
#include <vector>

namespace town {

class CostumeManager {
  public:
    CostumeManager() = default;

    bool IsCostumeUnlocked(int32_t nCostumeDID) const;
    // Appends the did unless it is there; the did is not checked against the known costumes.
    void UnlockCostume(int32_t nCostumeDID);
    void RemoveCostume(int32_t nCostumeDID);

    // In the order they were unlocked, no did twice.
    const std::vector<int32_t>& UnlockedCostumes() const { return m_pUnlockedCostumes; }

  private:
    std::vector<int32_t> m_pUnlockedCostumes;
};

}  // namespace town
