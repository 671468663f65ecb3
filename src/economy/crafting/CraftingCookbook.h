// A craft building's recipe book: its recipes and the look and sounds of its crafting menu.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Dictionary.h"

namespace town {

class CraftingCookbook;
using CraftingCookbookPtr = std::shared_ptr<CraftingCookbook>;

class CraftingCookbook {
  public:
    static constexpr int32_t DEFAULT_ID = 1;

    // From a cookbook record of the "CraftBuildings" loader; the button label is localised.
    static CraftingCookbookPtr FromDict(const DictPtr& data);

    // A new copy of the recipe dids, in column order.
    std::vector<int32_t> GetRecipes() const { return recipes; }
    std::string ToString() const;

    std::vector<int32_t> recipes;
    int32_t identity = 0;
    std::string sessionActionId;
    std::string cancelButtonTexture;
    std::string recipeSlotTexture;
    std::string titleTexture;
    std::string titleIconTexture;
    // Red, green, blue.
    std::vector<int32_t> backgroundColor;
    std::optional<std::string> buttonIcon;
    std::string buttonLabel;
    std::string openSound;
    std::string closeSound;
    std::optional<std::string> music;
};

}  // namespace town
