// One gift of a community event as the sheet shows and places it; the backend holds its
// threshold and whether it is unlocked or acquired.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "economy/events/CommunityEvent.h"
#include "foundation/Dictionary.h"

namespace town {

class CommunityEvent::Reward {
  public:
    // The reward type of a recipe gift; any other type is a building.
    static constexpr const char* kRecipeType = "recipe";

    // From a gift record of the sheet loader ("did", "width", ..., "land_dids").
    explicit Reward(const DictPtr& record);
    Reward() = default;

    bool IsRecipe() const { return m_sType == kRecipeType; }
    // A copy: the gift's own list stays as loaded.
    std::vector<int32_t> LandIDs() const { return m_pLandIDs; }

    int32_t m_nID = 0;
    std::string m_sTexture;
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    // Queued when the gift is granted; negative: none.
    int32_t m_nDialogSequenceID = -1;
    int32_t m_nAutoPlaceX = 0;
    int32_t m_nAutoPlaceY = 0;
    std::string m_sType;
    std::optional<std::string> m_sLockedTexture;
    bool m_bHideNameWhenLocked = false;
    std::vector<int32_t> m_pLandIDs;
};

}  // namespace town
