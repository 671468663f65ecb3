// The register of resident costumes; so far the player's unlocked costumes and their queries.
#pragma once

#include <cstdint>
#include <memory>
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

    // The costume of that did; null while the costume table is empty (it is read with the
    // costume sheets).
    std::shared_ptr<Costume> GetCostume(int32_t did) const;
    // The unit's costumes in sheet order (locked ones and hidden locked ones when asked).
    std::vector<std::shared_ptr<Costume>> GetCostumesForUnit(int32_t unitDid, bool includeLocked,
                                                             bool includeHiddenWhenLocked) const;

    // In the order they were unlocked, no did twice.
    const std::vector<int32_t>& UnlockedCostumes() const { return m_pUnlockedCostumes; }

  private:
    std::vector<int32_t> m_pUnlockedCostumes;
    // In sheet order.
    std::vector<std::shared_ptr<Costume>> costumes;
};

}  // namespace town
