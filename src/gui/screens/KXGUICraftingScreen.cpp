/*
 * Registers the crafting screen under its class name; its set-up, building and refresh methods
 * accept their arguments and do nothing with them.
 */
#include "gui/screens/KXGUICraftingScreen.h"

#include "gui/screens/ScreenTypeRegistration.h"

namespace town {

void KXGUICraftingScreen::RegisterComponentType() {
    RegisterScreenType<KXGUICraftingScreen>("KXGUICraftingScreen");
}

// Neither rushCraft nor watchAd is stored or called, and selectedSlot keeps its value.
void KXGUICraftingScreen::Setup(Session* session, const CraftingCookbookPtr& cookbook,
                                SlotAction rushCraft, int32_t maxSlotCount, Action watchAd) {}

void KXGUICraftingScreen::CreateUI(const CraftingCookbookPtr& cookbook,
                                   const CraftingRecipePtr& highlightedRecipe,
                                   int32_t effectiveSlotCount, int32_t maxSlotCount,
                                   int32_t setSelected) {}

void KXGUICraftingScreen::CreateNonScrollUI(const std::vector<int32_t>& taskCharacterDids,
                                            SlotAction characterClicked) {}

// Does not touch the session, so a null one makes no difference here.
void KXGUICraftingScreen::UpdateResources(Session* session) {}

}  // namespace town
