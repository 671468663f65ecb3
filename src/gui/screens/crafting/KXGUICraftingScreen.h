// The crafting window: the cookbook's unlocked recipes in a two-row scrolling list, the
// selected recipe's panel, the row of seven production slots and the residents who help.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "economy/crafting/CraftingCookbook.h"
#include "economy/crafting/CraftingRecipe.h"
#include "foundation/MVPool.h"
#include "gui/toolkit/EventDispatcher.h"
#include "gui/toolkit/widgets/KXGUISlottedScrollableDialog.h"
#include "platform/engine/Vector2.h"

namespace town {

class KXGUIAtlasButton;
class KXGUICharacterArrowList;
class KXGUICraftingRecipeDialog;
class KXGUICraftingSlot;
class KXGUILabel;
class KXGUIProductionSlot;
class ProductionSlotShell;
class Session;

class KXGUICraftingScreen : public KXGUISlottedScrollableDialog {
  public:
    using KXGUISlottedScrollableDialog::Setup;
    using SlotAction = std::function<void(int32_t)>;
    using RecipeAction = std::function<void(CraftingRecipePtr)>;

    static constexpr int32_t NUM_ROWS = 2;
    static constexpr int32_t MAX_SLOTS = 7;
    static constexpr float SLOT_DISPLACEMENT = 0.955f;
    static constexpr float GAP_SIZE = 0.06f;
    static constexpr const char* kAdScope = "rewardedvideo_speedup_crafting";

    // The recipe-slot template; its "slot_background" gives the slot size.
    std::shared_ptr<KXGUIElement> rowTemplate;
    EventDispatcher<CraftingRecipePtr> MakeRecipeClickedEvent;
    KXGUICraftingSlot* selectedSlot = nullptr;
    KXGUIAtlasButton* closeButton = nullptr;
    // One pool for every crafting window.
    static inline MVPool<std::shared_ptr<KXGUIProductionSlot>> prodSlotPool;
    KXGUICraftingRecipeDialog* recipeDialog = nullptr;
    // Index = slot id; empty while no row is set up.
    std::vector<std::unique_ptr<ProductionSlotShell>> productionSlotShells;
    SlotAction rushHandler;
    SlotAction watchADHandler;
    CraftingRecipePtr highlightedRecipe;
    // Declared for the modes; the window does not use it.
    int32_t highlightedSlot = -1;
    int32_t currentCookbook = 0;
    KXGUILabel* makeButtonLabel = nullptr;
    // Cookbook id -> local x of the recipe slot chosen last there, for the life of the window.
    std::map<int32_t, float> lastSelectedByCookbook;
    KXGUICharacterArrowList* m_pTaskCharacterList = nullptr;
    bool isAdAvailable = false;

    KXGUICraftingScreen();
    ~KXGUICraftingScreen() override;

    // Registers the class and its widgets for object templates.
    static void RegisterComponentType();

    void Setup(Session* session, const CraftingCookbookPtr& cookbook, SlotAction rushHandler,
               int32_t productionSlots, SlotAction watchADHandler);
    void CreateUI(const CraftingCookbookPtr& cookbook, const CraftingRecipePtr& highlightedRecipe,
                  int32_t unlockedSlots, int32_t maxSlots, RecipeAction setSelected);
    void CreateNonScrollUI(const std::vector<int32_t>& taskCharacterDids,
                           SlotAction characterClicked);
    void SetupProductionSlots(Session* session, int32_t availableSlots, int32_t unlockableSlots);
    void LoadRecipes(const std::vector<int32_t>& recipes, Session* session,
                     const CraftingCookbook& cookbook, KXGUIElement* anchor,
                     const RecipeAction& setSelected);
    void HighlightSlot(Session* session, const CraftingRecipePtr& recipe);
    void UpdateProductionSlots();
    void UpdateResources(Session* session);
    void ForceCycleProdSlots();
    platform::Vector2 GetHardSpendPosition();
    // An id no shell has is logged and answers the make button's position.
    platform::Vector2 GetHardSpendButtonPositionForSlot(int32_t slotId);

    SlotPtr MakeSlot() override;
    void OnSlotsVisible() override;
    // A recipe slot by its session-action id: the slots are made on demand in the list's own
    // view, where a search of the window's children never looks.
    std::shared_ptr<KXGUIElement> FindDynamicSubElementSessionActionId(
        std::string_view sessionActionId, bool includeInactive) override;
    platform::Vector2 GetSlotSize() override;
    int32_t GetSlotIndex(platform::Vector2 pos) override;
    platform::Vector3 GetSlotOffset(int32_t index) override;
    void Update() override;
    void OnDestroy() override;
    void Deactivate() override;

  private:
    static void DropStaleProductionSlots();
};

}  // namespace town
