// The register of resident costumes: every costume, each resident type's costumes and the
// costumes the player has unlocked.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/Dictionary.h"

namespace town {

class DatabaseManager;

class CostumeManager {
  public:
    // One costume a resident can wear; written only when made, but for the store lock.
    class Costume {
      public:
        Costume() = default;
        // From its dictionary form (the keys of the "Costumes" sheet's reading).
        explicit Costume(const DictPtr& data);

        int32_t m_nDID = 0;
        int32_t m_nUnitDID = 0;
        // The wearer's wish table; negative (or unknown) keeps the resident's own.
        int32_t m_nWishTableDID = -1;
        // The four unlock criteria; 0 or less: not a criterion.
        int32_t m_nUnlockLevel = 0;
        int32_t m_nUnlockAssetDid = 0;
        int32_t m_nUnlockQuest1 = 0;
        int32_t m_nUnlockQuest2 = 0;
        // How many of the four criteria are set.
        int32_t m_nCriteriaCount = 0;
        std::string m_sName;
        std::string m_sTexture;
        std::string m_sMaterial;
        std::string m_sPortrait;
        // The name of the wearer's skin this costume puts on; empty keeps the skin in force.
        std::string m_sSkeleton;
        std::string m_sUnlockText;
        std::string m_sUnlockQuest1Descript;
        std::string m_sUnlockQuest2Descript;
        bool m_bHiddenUntilUnlocked = false;
        // Locked in the store by a backend reward; kept in memory only.
        bool m_bLockedViaCSpanel = false;
    };
    using CostumePtr = std::shared_ptr<Costume>;

    // No costumes.
    CostumeManager() = default;
    // The "Costumes" sheet; its default costumes start unlocked. A sheet lacking a column gives
    // none.
    explicit CostumeManager(const DatabaseManager& database);

    // Null for an unknown did.
    CostumePtr GetCostume(int32_t nCostumeDID) const;
    // The resident type's costumes in sheet order: the unlocked ones, locked ones with
    // bIncludeLocked, and locked hidden ones only with both flags.
    std::vector<CostumePtr> GetCostumesForUnit(int32_t nUnitDID, bool bIncludeLocked,
                                               bool bIncludeHiddenIfLocked) const;
    bool IsCostumeUnlocked(int32_t nCostumeDID) const;
    // Appends the did unless it is there; the did is not checked against the known costumes.
    void UnlockCostume(int32_t nCostumeDID);
    void RemoveCostume(int32_t nCostumeDID);
    // Nothing for an unknown did.
    void LockCostumeInStore(int32_t nCostumeDID);
    void UnLockCostumeInStore(int32_t nCostumeDID);
    bool IsCostumeValidForUnit(int32_t nUnitDID, int32_t nCostumeDID) const;
    void UnlockAllCostumes();
    // Adds every known did that farm "costumes" lacks, making the list when absent.
    void UnlockAllCostumesToGamestate(const DictPtr& pGameState) const;

    const std::map<int32_t, CostumePtr>& Costumes() const { return m_pCostumes; }
    // In the order they were unlocked, no did twice.
    const std::vector<int32_t>& UnlockedCostumes() const { return m_pUnlockedCostumes; }

  private:
    void LoadSheet(const DatabaseManager& database);

    std::map<int32_t, CostumePtr> m_pCostumes;
    std::unordered_map<int32_t, std::vector<int32_t>> m_pUnitCostumeMap;
    std::vector<int32_t> m_pUnlockedCostumes;
};

}  // namespace town
