// The register of resident costumes; so far the player's unlocked costumes and their queries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace town {

class CostumeManager {
  public:
    // One costume a resident can wear.
    class Costume {
      public:
        int32_t m_nDID = 0;
        // The costume's wish table; negative for none.
        int32_t m_nWishTableDID = -1;
        std::string m_sName;
        // The name of the wearer's skin this costume puts on; empty keeps the skin in force.
        std::string m_sSkeleton;
    };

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
