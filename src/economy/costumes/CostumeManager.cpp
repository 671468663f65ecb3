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

}  // namespace town
