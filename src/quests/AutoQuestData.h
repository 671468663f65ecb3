// One auto-quest kind: its pick limits, reward multipliers, characters, categories and lines.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Dictionary.h"

namespace town {

class AutoQuestData {
  public:
    enum class eDistributionType { eEqual = 0, eRandom = 1, eNumTypes = 2 };

    // The lines a character says when giving the quest and when it is done.
    struct DialogData {
        std::string m_sIntroDialog;
        std::string m_sOutroDialog;
    };

    // From the kind's object (the keys the sheets give it). A missing scalar key other than
    // "name" and "description", or a missing list, is a KeyNotFoundException naming the key
    // and the did.
    explicit AutoQuestData(const DictPtr& data);

    // The lines of the dialog number; null when the kind has none for it.
    const DialogData* GetDialogData(int32_t dialogNumber) const;

    // Copies: changing them leaves the kind as it is.
    std::vector<int32_t> GetCharacters() const { return m_pCharacters; }
    std::vector<std::string> GetItemCategories() const { return m_pItemCategories; }
    std::vector<bool> GetPickOneCategories() const { return m_pPickOneCategories; }
    const std::map<int32_t, DialogData>& Dialogs() const { return m_pDialogData; }

    int32_t m_nDID = 0;
    int32_t m_nMinItems = 0;
    int32_t m_nMaxItems = 0;
    float m_fExpMultiplier = 0;
    float m_fGoldMultiplier = 0;
    std::optional<std::string> m_sName;
    std::optional<std::string> m_sDescription;
    eDistributionType m_eDistribution = eDistributionType::eEqual;

  private:
    std::vector<int32_t> m_pCharacters;
    std::vector<std::string> m_pItemCategories;
    std::vector<bool> m_pPickOneCategories;
    std::map<int32_t, DialogData> m_pDialogData;
};

}  // namespace town
