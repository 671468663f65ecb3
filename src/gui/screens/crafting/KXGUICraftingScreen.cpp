/*
 * Runs the crafting window from set-up to close. Setup stores the session and handlers and finds
 * the children, so it has to come before CreateUI, which builds the production row, filters and
 * sorts the cookbook's recipes and loads them into the scrolling list. List slots are made later
 * from stored set-up actions; once they are visible, HighlightSlot marks the chosen one and fills
 * the recipe panel. Update refreshes the production row each frame, and Deactivate and OnDestroy
 * give its widgets back to a pool shared by the windows.
 */
#include "gui/screens/crafting/KXGUICraftingScreen.h"

#include <cmath>
#include <set>
#include <string>

#include "content/ResourceManager.h"
#include "economy/crafting/CraftingManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/screens/KXGUICharacterArrowList.h"
#include "gui/screens/ScreenTypeRegistration.h"
#include "gui/screens/crafting/KXGUICraftingRecipeDialog.h"
#include "gui/screens/crafting/KXGUICraftingSlot.h"
#include "gui/screens/crafting/KXGUIProductionSlot.h"
#include "gui/screens/crafting/ProductionSlotShellAvailable.h"
#include "gui/screens/crafting/ProductionSlotShellLocked.h"
#include "gui/screens/crafting/ProductionSlotShellUnavailable.h"
#include "gui/screens/vending/WorkingResidentItems.h"
#include "gui/toolkit/atlas/ZNSprite.h"
#include "gui/toolkit/widgets/KXGUIAtlasButton.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "gui/toolkit/widgets/KXGUIScrollRegion.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "services/ads/KXUpsightADManager.h"
#include "session/Session.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/entities/BuildingEntity.h"
#include "world/simulation/entities/EntityDecorator.h"

namespace town {

namespace {

Game* GameOf(Session* session) { return session ? session->TheGame().get() : nullptr; }

// Null when nothing is selected or the selection is not a building. The pointer is borrowed, so
// UpdateProductionSlots asks for it afresh on each call.
BuildingEntity* SelectedBuilding(Game* game) {
    if (!game || !game->selected || !game->selected->HasEntity<BuildingEntity>()) return nullptr;
    return game->selected->GetEntity<BuildingEntity>().get();
}

}  // namespace

// Defined here because the header just forward-declares ProductionSlotShell, and destroying a
// vector of unique_ptr needs the complete type.
KXGUICraftingScreen::KXGUICraftingScreen() = default;
KXGUICraftingScreen::~KXGUICraftingScreen() = default;

void KXGUICraftingScreen::RegisterComponentType() {
    KXGUICraftingSlot::RegisterComponentType();
    KXGUIProductionSlot::RegisterComponentType();
    KXGUICraftingRecipeDialog::RegisterComponentType();
    RegisterScreenType<KXGUICraftingScreen>("KXGUICraftingScreen");
}

void KXGUICraftingScreen::Setup(Session* value, const CraftingCookbookPtr& cookbook,
                                SlotAction rush, int32_t /*productionSlots*/, SlotAction watchAd) {
    SetManagers(value);
    session = value;
    rushHandler = std::move(rush);
    watchADHandler = std::move(watchAd);
    closeButton = FindChildAs<KXGUIAtlasButton>("close");
    if (cookbook) {
        SetSessionActionId(cookbook->sessionActionId);
        if (closeButton)
            closeButton->SetSessionActionId(cookbook->sessionActionId + "_Close_Button");
    }
    recipeDialog = FindChildAs<KXGUICraftingRecipeDialog>("recipe_dialog");
    if (recipeDialog) recipeDialog->Init();
    makeButtonLabel = FindChildAs<KXGUILabel>("button_label");
    m_pTaskCharacterList = FindChildAs<KXGUICharacterArrowList>("character_portrait_parent");
}

// The order matters: the row must exist and isAdAvailable be known before UpdateProductionSlots,
// and highlightedRecipe must be set before the list becomes visible, because OnSlotsVisible reads
// it.
void KXGUICraftingScreen::CreateUI(const CraftingCookbookPtr& cookbook,
                                   const CraftingRecipePtr& highlighted, int32_t unlockedSlots,
                                   int32_t maxSlots, RecipeAction setSelected) {
    PreLoadRegionContentInfo();
    if (cookbook) {
        SetSessionActionId(cookbook->sessionActionId);
        if (closeButton)
            closeButton->SetSessionActionId(cookbook->sessionActionId + "_Close_Button");
    }
    SetupProductionSlots(session, unlockedSlots, maxSlots);
    Game* game = GameOf(session);
    std::vector<int32_t> recipes;
    if (game && game->craftManager && cookbook) {
        const auto unlocked = game->craftManager->UnlockedRecipesCopy();
        std::vector<int32_t> ours;
        // Recipes 1, 2 and 3 with 1 and 3 unlocked leave 1 and 3 in cookbook order; a resource
        // manager, if present, then sorts them by product group.
        for (int32_t id : cookbook->GetRecipes())
            if (unlocked.count(id)) ours.push_back(id);
        recipes = game->resourceManager
                      ? game->resourceManager->SortRecipesByProductGroup(*game->craftManager, ours)
                      : ours;
    }
    // Clearing first leaves a single listener here however often the window is filled.
    MakeRecipeClickedEvent.ClearListeners();
    MakeRecipeClickedEvent.AddListener(EventDispatcher<CraftingRecipePtr>::ListenerType::Keyed(
        this, [this](CraftingRecipePtr) { UpdateProductionSlots(); }));
    std::string building;
    if (game && game->selected) building = game->selected->Entity()->BlueprintName().value_or("");
    KXUpsightADManager* ads = KXUpsightADManager::Instance();
    // Asked once per CreateUI; the per-frame refresh passes on this stored answer.
    isAdAvailable = ads && ads->IsAdAvailable(kAdScope, "Accelerate_crafting_" + building);
    UpdateProductionSlots();
    highlightedRecipe = highlighted;
    currentCookbook = cookbook ? cookbook->identity : 0;
    if (cookbook)
        LoadRecipes(recipes, session, *cookbook, region ? region->Marker() : nullptr, setSelected);
}

void KXGUICraftingScreen::CreateNonScrollUI(const std::vector<int32_t>& taskCharacterDids,
                                            SlotAction characterClicked) {
    FillWorkingResidentStrip(session, m_pTaskCharacterList, taskCharacterDids,
                             std::move(characterClicked));
}

// Two limits decide each slot's shell: with 3 available and 5 unlockable, ids 0 to 2 are
// available, 3 and 4 are locked and carry their expansion cost, and 5 and 6 are unavailable.
void KXGUICraftingScreen::SetupProductionSlots(Session* value, int32_t availableSlots,
                                               int32_t unlockableSlots) {
    KXGUIElement* parent = FindChild("production_slots").get();
    KXGUIElement* anchor = parent ? parent->FindChild("anchor").get() : nullptr;
    Game* game = GameOf(value);
    const int32_t did = game && game->selected ? game->selected->Entity()->DefinitionId() : 0;
    // The current row is released first, so that the check for stale widgets covers it too.
    ForceCycleProdSlots();
    DropStaleProductionSlots();
    productionSlotShells.reserve(
        static_cast<size_t>(std::max(0, std::min(availableSlots, unlockableSlots))));
    for (int32_t id = 0; id < MAX_SLOTS; ++id) {
        // A widget the pool cannot make (no template) never enters it.
        std::shared_ptr<KXGUIProductionSlot> widget;
        if (prodSlotPool.SizeOfPool() > 0) {
            widget = prodSlotPool.Create();
        } else if (std::shared_ptr<KXGUIProductionSlot> made = KXGUIProductionSlot::Create()) {
            widget = prodSlotPool.Create([made] { return made; });
        }
        // Stopping, rather than skipping an id, keeps each shell's index equal to its slot id; the
        // row is then shorter.
        if (!widget) break;
        if (anchor) widget->SetParent(anchor);
        std::unique_ptr<ProductionSlotShell> shell;
        if (id < availableSlots)
            shell = std::make_unique<ProductionSlotShellAvailable>(widget.get(), id);
        else if (id < unlockableSlots)
            shell = std::make_unique<ProductionSlotShellLocked>(
                widget.get(),
                game && game->craftManager ? game->craftManager->GetSlotExpandCost(did, id)
                                           : nullptr,
                id, game);
        else
            shell = std::make_unique<ProductionSlotShellUnavailable>(widget.get(), id);
        productionSlotShells.push_back(std::move(shell));
        platform::Vector3 at = widget->tform()->localPosition();
        widget->tform()->SetLocalPosition(
            {at.x + static_cast<float>(id) * SLOT_DISPLACEMENT, at.y, at.z});
    }
}

// Idle widgets are taken out, examined and put back. They are collected first because releasing
// one inside the first loop would keep the pool from running empty and the loop from ending.
void KXGUICraftingScreen::DropStaleProductionSlots() {
    // The pool is shared by every window and outlives a scene (a new session's engine): widgets
    // of a scene that is gone are dropped, all of them, before any is used again.
    std::vector<std::shared_ptr<KXGUIProductionSlot>> idle;
    while (prodSlotPool.SizeOfPool() > 0) idle.push_back(prodSlotPool.Create());
    bool stale = false;
    for (const auto& widget : idle) {
        stale =
            stale || !widget || !widget->sceneObject() || widget->sceneObject()->IsDestroyPending();
        prodSlotPool.Release(widget);
    }
    if (stale) prodSlotPool.Purge();
}

// Passes the selected building to each shell, and does nothing until a row exists. The building
// may be null; the shells are updated all the same.
void KXGUICraftingScreen::UpdateProductionSlots() {
    Game* game = GameOf(session);
    if (!session || !game || productionSlotShells.empty()) return;
    BuildingEntity* producer = SelectedBuilding(game);
    const int32_t count = static_cast<int32_t>(productionSlotShells.size());
    // Here one slot stands for one annex: with 2 annexes, slots 0 and 1 are updated from the
    // producer and the rest get null arguments. A missing annex list counts as none.
    if (producer && producer->ShuntsCrafting()) {
        std::shared_ptr<EntityList> annexes = producer->Annexes();
        const int32_t annexCount = annexes ? static_cast<int32_t>(annexes->size()) : 0;
        for (int32_t i = 0; i < count; ++i) {
            if (i < annexCount)
                productionSlotShells[i]->UpdateInfo(producer, i, rushHandler, game, watchADHandler,
                                                    isAdAvailable);
            else
                productionSlotShells[i]->UpdateInfo(nullptr, 0, nullptr, nullptr, nullptr, false);
        }
        return;
    }
    for (int32_t i = 0; i < count; ++i)
        productionSlotShells[i]->UpdateInfo(producer, i, rushHandler, game, watchADHandler,
                                            isAdAvailable);
}

// Stores one set-up action per recipe instead of building widgets; the list runs an action when it
// needs that slot. The window, session and anchor are captured as plain pointers and must outlive
// the actions.
void KXGUICraftingScreen::LoadRecipes(const std::vector<int32_t>& recipes, Session* value,
                                      const CraftingCookbook& cookbook, KXGUIElement* anchor,
                                      const RecipeAction& setSelected) {
    if (!region) return;
    region->createSlotActions.clear();
    Game* game = GameOf(value);
    std::set<int32_t> seen;
    for (int32_t id : recipes) {
        if (!seen.insert(id).second) continue;
        // An id the content does not hold is skipped, not thrown out of the list's set-up.
        CraftingRecipePtr recipe =
            game && game->craftManager && game->craftManager->ContainsRecipe(id)
                ? game->craftManager->GetRecipeById(id)
                : nullptr;
        if (!recipe) {
            MVUtils::WarningLog("null CraftingRecipe");
            continue;
        }
        // Counted from the actions stored so far, so a repeated or skipped id leaves no gap in the
        // layout.
        const int32_t index = static_cast<int32_t>(region->createSlotActions.size());
        const platform::Vector3 offset = GetSlotOffset(index);
        // Copied because the action runs later, when the caller's reference may no longer be
        // valid.
        CraftingCookbook book = cookbook;
        region->createSlotActions.push_back(
            [this, value, anchor, book, recipe, offset, setSelected](KXGUIScrollListElement* e) {
                if (auto* slot = dynamic_cast<KXGUICraftingSlot*>(e))
                    slot->Setup(value, this, anchor, book, recipe, offset, [setSelected, recipe] {
                        if (setSelected) setSelected(recipe);
                    });
            });
        const std::string slotId = KXGUICraftingSlot::GetSessionActionId(*recipe);
        if (sessionActionIdSearchRequests.count(slotId)) sessionActionSlotMap[slotId] = index;
    }
    platform::Vector3 scroll;
    // Scrolls back to the slot chosen last in this cookbook: a remembered x of 5 and a marker
    // start of 1 give -4. With no entry the default vector is passed.
    auto remembered = lastSelectedByCookbook.find(cookbook.identity);
    if (remembered != lastSelectedByCookbook.end())
        scroll = {-(remembered->second - region->initialMarkerPos.x), region->initialMarkerPos.y,
                  region->initialMarkerPos.z};
    PostLoadRegionContentInfo(static_cast<int32_t>(region->createSlotActions.size()), scroll);
}

// A null recipe blanks the panel. Otherwise the slot is searched by its session-action id under
// the list's marker, and the panel is filled even if no such slot exists yet.
void KXGUICraftingScreen::HighlightSlot(Session* value, const CraftingRecipePtr& recipe) {
    highlightedRecipe = recipe;
    if (!recipe) {
        if (recipeDialog) recipeDialog->Deselect();
        return;
    }
    KXGUIElement* marker = region ? region->Marker() : nullptr;
    auto* found = marker
                      ? dynamic_cast<KXGUICraftingSlot*>(
                            marker->FindChild(KXGUICraftingSlot::GetSessionActionId(*recipe)).get())
                      : nullptr;
    // The old slot is cleared before the new one is set, so choosing the same slot again leaves it
    // highlighted.
    if (selectedSlot) selectedSlot->SetHighlight(false);
    selectedSlot = found;
    if (found) {
        found->SetHighlight(true);
        lastSelectedByCookbook[currentCookbook] = found->tform()->localPosition().x;
    }
    Game* game = GameOf(value);
    if (recipeDialog) recipeDialog->Setup(*recipe, game ? game->resourceManager.get() : nullptr);
}

// Highlighting waits for this call, since HighlightSlot needs the slot widgets to exist under the
// marker.
void KXGUICraftingScreen::OnSlotsVisible() {
    HighlightSlot(session, highlightedRecipe);
    KXGUISlottedScrollableDialog::OnSlotsVisible();
}

std::shared_ptr<KXGUIElement> KXGUICraftingScreen::FindDynamicSubElementSessionActionId(
    std::string_view sessionActionId, bool /*includeInactive*/) {
    return FindDynamicSubElementInScrollRegionSessionActionId(std::string(sessionActionId), false);
}

// Setting the panel up again renews its contents; without a selected slot the production row alone
// is refreshed.
void KXGUICraftingScreen::UpdateResources(Session* value) {
    if (selectedSlot && selectedSlot->recipe && recipeDialog) {
        Game* game = GameOf(value);
        recipeDialog->Setup(*selectedSlot->recipe, game ? game->resourceManager.get() : nullptr);
    }
    UpdateProductionSlots();
}

// Shells were built on raw pointers to pooled widgets, so they are dropped along with the row.
// UpdateProductionSlots then returns early until SetupProductionSlots runs again.
void KXGUICraftingScreen::ForceCycleProdSlots() {
    prodSlotPool.Clear([](const std::shared_ptr<KXGUIProductionSlot>& widget) {
        if (widget) widget->Deactivate();
    });
    productionSlotShells.clear();
}

platform::Vector2 KXGUICraftingScreen::GetHardSpendPosition() {
    return makeButtonLabel ? makeButtonLabel->GetScreenPosition() : platform::Vector2();
}

platform::Vector2 KXGUICraftingScreen::GetHardSpendButtonPositionForSlot(int32_t slotId) {
    for (const auto& shell : productionSlotShells)
        if (shell->SlotId() == slotId) return shell->Position();
    MVUtils::ErrorLog("No production slot " + std::to_string(slotId) + " on the crafting screen");
    return GetHardSpendPosition();
}

KXGUISlottedScrollableDialog::SlotPtr KXGUICraftingScreen::MakeSlot() {
    return KXGUICraftingSlot::MakeCraftingSlot();
}

// One slot is made for measuring, hidden and kept, so later calls reuse it. Its background's pixel
// size is converted to local units; a missing background gives a default size.
platform::Vector2 KXGUICraftingScreen::GetSlotSize() {
    if (!rowTemplate) {
        rowTemplate = KXGUICraftingSlot::MakeCraftingSlot();
        if (rowTemplate) rowTemplate->SetActive(false);
    }
    auto* background =
        rowTemplate ? dynamic_cast<KXGUIImage*>(rowTemplate->FindChild("slot_background").get())
                    : nullptr;
    if (!background) return {};
    return {static_cast<float>(background->Width()) * ZNSprite::kUnitsPerPixel,
            static_cast<float>(background->Height()) * ZNSprite::kUnitsPerPixel};
}

int32_t KXGUICraftingScreen::GetSlotIndex(platform::Vector2 pos) {
    const float a = GetSlotSize().x + GAP_SIZE;
    if (a <= 0.0f) return 0;
    return static_cast<int32_t>(std::floor(2.0f * pos.x / a - a)) + (pos.y > 0.0f ? 1 : 0);
}

// Fills each column from top to bottom. With a slot size of 2 by 1, index 5 is column 2, row 1,
// giving x (2 + 0.06) * 2 = 4.12 and y -1. The gap counts as a fraction of the slot width and
// shifts every column alike.
platform::Vector3 KXGUICraftingScreen::GetSlotOffset(int32_t index) {
    const platform::Vector2 size = GetSlotSize();
    return {(static_cast<float>(index / NUM_ROWS) + GAP_SIZE) * size.x,
            -static_cast<float>(index % NUM_ROWS) * size.y, 0.0f};
}

void KXGUICraftingScreen::Update() {
    UpdateProductionSlots();
    KXGUISlottedScrollableDialog::Update();
}

// The pool outlives this window, so the row is given back before the base class tears down.
void KXGUICraftingScreen::OnDestroy() {
    ForceCycleProdSlots();
    KXGUISlottedScrollableDialog::OnDestroy();
}

// The selected slot is forgotten so that a later UpdateResources or HighlightSlot does not touch a
// slot of the closed list. The children found by Setup and lastSelectedByCookbook are kept for the
// next CreateUI.
void KXGUICraftingScreen::Deactivate() {
    ClearButtonActions("accept_button");
    ForceCycleProdSlots();
    selectedSlot = nullptr;
    if (recipeDialog) recipeDialog->Deactivate();
    MakeRecipeClickedEvent.ClearListeners();
    KXGUISlottedScrollableDialog::Deactivate();
}

}  // namespace town
