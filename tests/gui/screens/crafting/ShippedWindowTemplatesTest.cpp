// The shipped vendor and crafting templates carry every child the windows bind by name.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gui/screens/crafting/KXGUICraftingIngredient.h"
#include "gui/screens/crafting/KXGUICraftingRecipeDialog.h"
#include "gui/screens/crafting/KXGUICraftingScreen.h"
#include "gui/screens/crafting/KXGUICraftingSlot.h"
#include "gui/screens/crafting/KXGUIProductionSlot.h"
#include "gui/screens/vending/KXGUIVendorScreen.h"
#include "gui/screens/vending/KXGUIVendorSlot.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/resources/Instantiator.h"
#include "platform/engine/resources/ObjectTemplate.h"
#include "platform/engine/resources/Resources.h"
#include "session/Session.h"
#include "support/MainViewFixture.h"

namespace town::test {
namespace {

// Holds the session that both tests pass to Setup, over a fixture that loads shipped content. Each
// test registers the window's component type, instantiates its template, runs Setup and only then
// reads the fields, since they are checked as Setup leaves them.
class ShippedWindowTemplatesTest : public ContentViewFixture {
  protected:
    // Returns the T on the root of a fresh copy of the template at path. The result is null both
    // when instantiation fails and when the root has no T, so callers assert on it before using
    // it.
    template <class T>
    std::shared_ptr<T> Make(const std::string& path) {
        auto copy = platform::Instantiator::Instantiate(
            platform::Resources::Load<platform::ObjectTemplate>(path));
        return copy ? copy->GetComponent<T>() : nullptr;
    }
    Session session_;
};

TEST_F(ShippedWindowTemplatesTest, TheVendorWindowAndItsSlotsBindEveryChild) {
    KXGUIVendorScreen::RegisterComponentType();
    auto vendor = Make<KXGUIVendorScreen>("Prefabs/GUI/Screens/VendorScreen");
    ASSERT_NE(vendor, nullptr);
    vendor->Setup(&session_, nullptr);
    // The fields point to different widget types; converting each to const void* lets one loop
    // check them all. EXPECT rather than ASSERT keeps the loop going, so several missing children
    // give several failures in one run.
    for (const void* field : std::vector<const void*>{
             vendor->skipButton, vendor->slotMarker, vendor->itemDescription, vendor->itemName,
             vendor->itemCost, vendor->stockLabel, vendor->restockTimer, vendor->itemIcon,
             vendor->itemCostIcon, vendor->buyButton, vendor->descriptionGroup})
        EXPECT_NE(field, nullptr);
    // Fatal on a mismatch, because the back() call below needs a non-empty list.
    ASSERT_EQ(vendor->slotRefs.size(), 13u);
    for (KXGUIVendorSlot* slot : vendor->slotRefs) {
        for (const void* field : std::vector<const void*>{
                 slot->selectionStarburst, slot->slotBackground, slot->quantityLabel,
                 slot->quantityCircle, slot->itemIcon, slot->lockedMask})
            EXPECT_NE(field, nullptr);
    }
    // Order matters here: the special slot has to be the last of the 13.
    EXPECT_TRUE(vendor->slotRefs.back()->IsSpecial());
}

TEST_F(ShippedWindowTemplatesTest, TheCraftingWindowItsPanelAndItsWidgetsBindEveryChild) {
    KXGUICraftingScreen::RegisterComponentType();
    auto crafting = Make<KXGUICraftingScreen>("Prefabs/GUI/Screens/CraftingScreen");
    ASSERT_NE(crafting, nullptr);
    // Only the session is real; the other pointers are null and the number is 0, so the bindings
    // are checked without further game state.
    crafting->Setup(&session_, nullptr, nullptr, 0, nullptr);
    EXPECT_NE(crafting->closeButton, nullptr);
    EXPECT_NE(crafting->makeButtonLabel, nullptr);
    ASSERT_NE(crafting->recipeDialog, nullptr);
    // Taken only after the assert above, as binding a reference through a null recipeDialog would
    // be undefined behaviour.
    KXGUICraftingRecipeDialog& panel = *crafting->recipeDialog;
    for (const void* field : std::vector<const void*>{
             panel.nameLabel, panel.cookTimeLabel, panel.cookTimeIcon, panel.topSecretTreatment,
             panel.rewardMarker, panel.ingredientAreaImage})
        EXPECT_NE(field, nullptr);
    // Setup must leave exactly one ingredient widget waiting in the pool; front() below relies on
    // it.
    ASSERT_EQ(panel.emptyIngredientPool.size(), 1u);
    const KXGUICraftingIngredient& ingredient = *panel.emptyIngredientPool.front();
    EXPECT_NE(ingredient.resourceIcon, nullptr);
    EXPECT_NE(ingredient.resourceCost, nullptr);
    EXPECT_NE(ingredient.resourceOwned, nullptr);
    // The panel's columns step by the ingredient widget's own width, which holds its icon and
    // its have/need texts, not by the 48-pixel icon alone (the columns' texts then overlapped).
    EXPECT_FLOAT_EQ(panel.ingredientWidgetWidth, 180.0f);
    // Any positive width passes; the exact size is not pinned.
    EXPECT_GT(crafting->GetSlotSize().x, 0.0f);

    // Both widgets hang under the view, as the window hangs them: the scene's teardown then takes
    // them before the view their touch bodies name.
    auto slot = KXGUIProductionSlot::Create();
    ASSERT_NE(slot, nullptr);
    slot->sceneObject()->SetParent(view_->sceneObject(), false);
    for (const void* field :
         std::vector<const void*>{slot->label, slot->icon, slot->background, slot->rushButton,
                                  slot->watchADButton, slot->rushCostLabel})
        EXPECT_NE(field, nullptr);
    auto recipeSlot = KXGUICraftingSlot::MakeCraftingSlot();
    ASSERT_NE(recipeSlot, nullptr);
    recipeSlot->sceneObject()->SetParent(view_->sceneObject(), false);
    EXPECT_NE(recipeSlot->checkMark, nullptr);
    // These three children are looked up by name rather than read from fields, so renaming one in
    // the template fails here.
    EXPECT_NE(recipeSlot->FindChild("name_label"), nullptr);
    EXPECT_NE(recipeSlot->FindChild("number_label"), nullptr);
    EXPECT_NE(recipeSlot->FindChild("icon"), nullptr);
}

}  // namespace
}  // namespace town::test
