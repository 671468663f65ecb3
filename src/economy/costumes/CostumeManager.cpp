#include "economy/costumes/CostumeManager.h"

#include <algorithm>

namespace town {

bool CostumeManager::IsCostumeUnlocked(int32_t nCostumeDID) const {
    return std::find(m_pUnlockedCostumes.begin(), m_pUnlockedCostumes.end(), nCostumeDID) !=
           m_pUnlockedCostumes.end();
}

void CostumeManager::UnlockCostume(int32_t nCostumeDID) {
    if (!IsCostumeUnlocked(nCostumeDID)) m_pUnlockedCostumes.push_back(nCostumeDID);
}

void CostumeManager::RemoveCostume(int32_t nCostumeDID) {
    std::erase(m_pUnlockedCostumes, nCostumeDID);
}

std::shared_ptr<CostumeManager::Costume> CostumeManager::GetCostume(int32_t did) const {
    for (const auto& costume : costumes)
        if (costume->m_nDID == did) return costume;
    return nullptr;
}

std::vector<std::shared_ptr<CostumeManager::Costume>> CostumeManager::GetCostumesForUnit(
    int32_t /*unitDid*/, bool /*includeLocked*/, bool /*includeHiddenWhenLocked*/) const {
    // Which unit a costume fits comes with the costume sheets; the table is empty until then.
    return {};
}

}  // namespace town
