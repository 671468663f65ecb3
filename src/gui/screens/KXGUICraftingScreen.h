// The crafting window: the cookbook's recipes, the crafting slots and the residents who help.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "economy/crafting/CraftingCookbook.h"
#include "economy/crafting/CraftingRecipe.h"
#include "gui/toolkit/EventDispatcher.h"
#include "gui/toolkit/widgets/KXGUIScrollableDialog.h"

namespace town {

class Session;

// Made by the screen builder; the members here are the ones its row calls.
class KXGUICraftingScreen : public KXGUIScrollableDialog {
  public:
    using KXGUIScrollableDialog::Setup;
    using Action = std::function<void()>;
    using SlotAction = std::function<void(int32_t)>;

    // A crafting slot the player picked, with the recipe it holds.
    struct Slot {
        CraftingRecipePtr recipe;
    };
    // The slot picked last; none when none is.
    std::optional<Slot> selectedSlot;
    // Fired with the recipe the player tapped.
    EventDispatcher<CraftingRecipePtr> MakeRecipeClickedEvent;

    void Setup(Session* session, const CraftingCookbookPtr& cookbook, SlotAction rushCraft,
               int32_t maxSlotCount, Action watchAd);
    void CreateUI(const CraftingCookbookPtr& cookbook, const CraftingRecipePtr& highlightedRecipe,
                  int32_t effectiveSlotCount, int32_t maxSlotCount, int32_t setSelected);
    void CreateNonScrollUI(const std::vector<int32_t>& taskCharacterDids,
                           SlotAction characterClicked);
    void UpdateResources(Session* session);

    // Registers the class for object templates.
    static void RegisterComponentType();
};

}  // namespace town
