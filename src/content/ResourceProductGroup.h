// One product group of a store category: its recipe dids, highest group order first.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace town {

class CraftingManager;
class CraftingRecipe;

class ResourceProductGroup {
  public:
    ResourceProductGroup() = default;
    explicit ResourceProductGroup(std::string name) : name(std::move(name)) {}

    // Inserts the recipe before the first one of lower group order (after every recipe of
    // equal or higher order).
    void AddRecipe(const CraftingManager& craftingManager, const CraftingRecipe& recipe);

    std::string name;
    std::vector<int32_t> recipeDids;
};

using ResourceProductGroupPtr = std::shared_ptr<ResourceProductGroup>;

}  // namespace town
