/*
 * Builds the list of goods that one cookbook or vendor can make, and opens or closes their rows in
 * the column. Setup stores the widget's handlers, packs the managers into openRows and fills
 * productsMade through UpdateRecipes; Open later turns that list into rows. A tap on a closed tab
 * does not open it directly: it calls the open-all handler and leaves rowsVisible to Open, the one
 * place that sets it to true. Setup must therefore come before ActivateTab, which does nothing
 * while openRows is empty.
 */
#include "gui/screens/KXGUIInventoryWidgetTab.h"

#include <algorithm>
#include <utility>

#include "content/Resource.h"
#include "content/ResourceManager.h"
#include "economy/crafting/CraftingCookbook.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/crafting/CraftingRecipe.h"
#include "economy/vending/VendingManager.h"
#include "economy/vending/VendorDefinition.h"
#include "foundation/ServiceRegistry.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "platform/engine/resources/ComponentRegistry.h"
#include "platform/engine/resources/ObjectTemplate.h"
#include "presentation/SoundService.h"
#include "services/analytics/AnalyticsWrapper.h"

namespace town {

namespace {

// Through the sound service: the GUI plays on the game's player without depending on it.
void Play(SoundEffectManager* player, const char* sound) {
    // With no sound service installed, the sound is skipped.
    if (SoundService* sounds = ServiceRegistry<SoundService>::Installed())
        sounds->Play(player, sound);
}

bool Contains(const std::vector<int32_t>& ids, int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

void KXGUIInventoryWidgetTab::RegisterComponentType() {
    if (platform::ComponentRegistry::Find("KXGUIInventoryWidgetTab")) return;
    platform::ComponentRegistry::Register<KXGUIInventoryWidgetTab>("KXGUIInventoryWidgetTab")
        .Inherit<KXGUIButton>()
        .Field("CookbookId", &KXGUIInventoryWidgetTab::CookbookId)
        .Field("isVendor", &KXGUIInventoryWidgetTab::isVendor)
        .Field("Row", &KXGUIInventoryWidgetTab::Row);
}

void KXGUIInventoryWidgetTab::Setup(Game* g, CraftingManager* craftMgr, VendingManager* vendingMgr,
                                    ResourceManager* resourceMgr, SoundEffectManager* sfx,
                                    KXGUIInventoryWidgetRow::UiEventCallback onUiEventCallback,
                                    KXGUIInventoryWidgetRow::DragCallback onDragCallback,
                                    GetNewRow rows, CloseRows closeRows, OpenAllTabs openAll) {
    game = g;
    sfxMgr = sfx;
    nextRowDelegate = std::move(rows);
    closeRowsCallback = std::move(closeRows);
    openAllTabsCallback = std::move(openAll);
    // Keeps the managers and callbacks so that ActivateTab can open rows without being passed
    // them. The manager pointers are held raw and must stay valid as long as the tab can be
    // activated.
    openRows = [this, resourceMgr, craftMgr, onUiEventCallback, onDragCallback](bool closeFirst) {
        if (closeFirst) InternalClose();
        Open(resourceMgr, craftMgr, sfxMgr, onUiEventCallback, onDragCallback);
    };
    // Keyed by the tab, so a repeated Setup does not make one tap run OnTap twice.
    AddClickEvent(EventDispatcher<>::ListenerType::Keyed(this, [this] { OnTap(); }));
    UpdateRecipes(craftMgr, vendingMgr, resourceMgr);
}

void KXGUIInventoryWidgetTab::UpdateRecipes(CraftingManager* craftMgr, VendingManager* vendingMgr,
                                            ResourceManager*) {
    // Cleared before the checks below, so a missing manager, vendor or cookbook leaves an empty
    // list, not the previous goods.
    productsMade.clear();
    if (!craftMgr) return;
    std::vector<int32_t> candidates;
    if (isVendor) {
        VendorDefinitionPtr vendor =
            vendingMgr ? vendingMgr->GetVendorDefinition(CookbookId) : nullptr;
        if (!vendor) return;
        candidates = vendor->generalStock;
        candidates.insert(candidates.end(), vendor->specialStock.begin(),
                          vendor->specialStock.end());
    } else {
        auto cookbook = craftMgr->Cookbooks().find(CookbookId);
        if (cookbook == craftMgr->Cookbooks().end() || !cookbook->second) return;
        candidates = cookbook->second->GetRecipes();
    }
    // The unlocked set is walked, so a recipe in both stocks counts once.
    for (int32_t recipe : craftMgr->UnlockedRecipesCopy()) {
        // The order comes from the unlocked recipes, not from the stock: candidates 3 and 5 with
        // unlocked 5, 9, 3 give 5, then 3.
        if (!Contains(candidates, recipe) || !craftMgr->ContainsRecipe(recipe)) continue;
        const int32_t product = craftMgr->GetRecipeById(recipe)->productId;
        // Two recipes for the same product give one entry, and so one row.
        if (!Contains(productsMade, product)) productsMade.push_back(product);
    }
}

void KXGUIInventoryWidgetTab::Open(
    ResourceManager* resourceMgr, CraftingManager* craftMgr, SoundEffectManager* sfx,
    const KXGUIInventoryWidgetRow::UiEventCallback& onUiEventCallback,
    const KXGUIInventoryWidgetRow::DragCallback& onDragCallback) {
    if (resourceMgr && craftMgr && nextRowDelegate) {
        const std::vector<int32_t> consumables = resourceMgr->ConsumableProducts(*craftMgr);
        for (int32_t product : productsMade) {
            // Goods outside the consumable list get no row, so there can be fewer rows than
            // entries in productsMade.
            if (!Contains(consumables, product)) continue;
            KXGUIInventoryWidgetRow* row = nextRowDelegate(Row, CookbookId, isVendor);
            // The row source may return null; that product is passed over and the rest still get
            // their rows.
            if (!row) continue;
            auto resource = resourceMgr->Resources().find(product);
            const std::string texture =
                resource != resourceMgr->Resources().end() && resource->second
                    ? resource->second->GetResourceTexture().value_or(std::string())
                    : std::string();
            row->Initialize(sfx, onUiEventCallback, onDragCallback, texture);
            row->SetProductToTrack(product);
        }
    }
    // Set even when no row was made, so an empty tab also counts as open and the next tap closes
    // it.
    rowsVisible = true;
}

bool KXGUIInventoryWidgetTab::ActivateTab(bool closeExisting) {
    // Read before openRows runs, because Open sets the flag and would hide the earlier state.
    const bool wasClosed = !rowsVisible;
    if (openRows) openRows(closeExisting);
    return wasClosed;
}

bool KXGUIInventoryWidgetTab::TryActivateTab(int32_t cookbookId, bool vendor, bool closeExisting) {
    // CookbookId holds a vendor's id when isVendor is set, so the id alone does not identify a
    // tab.
    if (cookbookId == CookbookId && vendor == isVendor) ActivateTab(closeExisting);
    return false;
}

void KXGUIInventoryWidgetTab::InternalClose() {
    if (closeRowsCallback) closeRowsCallback();
    rowsVisible = false;
}

void KXGUIInventoryWidgetTab::MockClick() {
    // Unlike OnTap, this never closes the rows, plays no sound, logs nothing and leaves
    // userClosedWishList as it was.
    if (openAllTabsCallback) openAllTabsCallback();
}

void KXGUIInventoryWidgetTab::OnTap() {
    if (rowsVisible) {
        Play(sfxMgr, "CloseIngredientWidget");
        // The flag is static, so the player's choice is shared by all standard screens and
        // outlives this tab.
        KXGUIStandardScreen::userClosedWishList = true;
        InternalClose();
        if (game) AnalyticsWrapper::LogUIInteraction(*game, "ui_hide_wishes", "button", "tap");
        return;
    }
    Play(sfxMgr, "OpenIngredientWidget");
    KXGUIStandardScreen::userClosedWishList = false;
    if (openAllTabsCallback) openAllTabsCallback();
    if (game) AnalyticsWrapper::LogUIInteraction(*game, "ui_display_wishes", "button", "tap");
}

}  // namespace town
