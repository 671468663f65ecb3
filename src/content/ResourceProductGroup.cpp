/*
 * Keeps a group's recipe ids in descending group order, looking up each stored recipe's order
 * through the crafting manager.
 */
#include "content/ResourceProductGroup.h"

#include "economy/crafting/CraftingManager.h"
#include "economy/crafting/CraftingRecipe.h"

namespace town {

void ResourceProductGroup::AddRecipe(const CraftingManager& craftingManager,
                                     const CraftingRecipe& recipe) {
    for (auto it = recipeDids.begin(); it != recipeDids.end(); ++it) {
        // Strictly lower, so adding order 5 to 9, 5, 2 puts it after the existing 5.
        if (craftingManager.GetRecipeById(*it)->groupOrder < recipe.groupOrder) {
            recipeDids.insert(it, recipe.identity);
            return;
        }
    }
    recipeDids.push_back(recipe.identity);
}

}  // namespace town
