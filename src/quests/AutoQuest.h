// One generated auto quest before it becomes a quest definition.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "content/AmountDictionary.h"

namespace town {

class AutoQuest {
  public:
    // Keeps the product map itself (product did -> number to hand in, in order of first pick).
    AutoQuest(int32_t nDID, int32_t nCharacterDID, AmountMapPtr pRecipeDIDs, int32_t nGoldReward,
              int32_t nXPReward, std::optional<std::string> sName,
              std::optional<std::string> sDescription);

    std::string ToString() const;

    int32_t m_nDID;
    int32_t m_nCharacterDID;
    AmountMapPtr m_pRecipes;
    int32_t m_nGoldReward;
    int32_t m_nXPReward;
    std::optional<std::string> m_sName;
    std::optional<std::string> m_sDescription;
};

}  // namespace town
