/*
 * Holds the values of one generated quest and can print them as a single line of text.
 */
#include "quests/AutoQuest.h"

#include <utility>

namespace town {

// A null product map is replaced by an empty one, so ToString can walk through it without a test.
// A map that is given stays shared with the caller, and later changes to it show here.
AutoQuest::AutoQuest(int32_t nDID, int32_t nCharacterDID, AmountMapPtr pRecipeDIDs,
                     int32_t nGoldReward, int32_t nXPReward, std::optional<std::string> sName,
                     std::optional<std::string> sDescription)
    : m_nDID(nDID),
      m_nCharacterDID(nCharacterDID),
      m_pRecipes(pRecipeDIDs ? std::move(pRecipeDIDs) : std::make_shared<AmountMap>()),
      m_nGoldReward(nGoldReward),
      m_nXPReward(nXPReward),
      m_sName(std::move(sName)),
      m_sDescription(std::move(sDescription)) {}

std::string AutoQuest::ToString() const {
    std::string text = "AutoQuest | did: " + std::to_string(m_nDID) +
                       " characterDID: " + std::to_string(m_nCharacterDID) + " m_nRecipes: ";
    // Each product adds a piece such as "{ did: 5, count: 2 }," and the comma stays after the last
    // one too.
    for (const auto& [product, count] : *m_pRecipes)
        text += "{ did: " + std::to_string(product) + ", count: " + std::to_string(count) + " },";
    text += " goldReward: " + std::to_string(m_nGoldReward) +
            " xpReward: " + std::to_string(m_nXPReward) + " name: " + m_sName.value_or("") +
            " description: " + m_sDescription.value_or("");
    return text;
}

}  // namespace town
