// One tab of the HUD's goods column: the goods of one cookbook or one vendor, and its button.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "gui/screens/KXGUIInventoryWidgetRow.h"
#include "gui/toolkit/widgets/KXGUIButton.h"

namespace town {

class CraftingManager;
class Game;
class ResourceManager;
class SoundEffectManager;
class VendingManager;
namespace platform {
class Mesh;
class ObjectTemplate;
}  // namespace platform

class KXGUIInventoryWidgetTab : public KXGUIButton {
  public:
    // The widget's row source, its close-all and its open-all handlers.
    using GetNewRow = std::function<KXGUIInventoryWidgetRow*(
        const std::shared_ptr<platform::ObjectTemplate>& rowType, int32_t cookbookId,
        bool isVendor)>;
    using CloseRows = std::function<void()>;
    using OpenAllTabs = std::function<void()>;

    static void RegisterComponentType();

    // Set on the template.
    int32_t CookbookId = 0;
    bool isVendor = false;
    std::shared_ptr<platform::ObjectTemplate> Row;
    // Kept on the template; no operation reads it.
    std::shared_ptr<platform::Mesh> RowMesh;

    void Setup(Game* game, CraftingManager* craftMgr, VendingManager* vendingMgr,
               ResourceManager* resourceMgr, SoundEffectManager* sfxMgr,
               KXGUIInventoryWidgetRow::UiEventCallback onUiEventCallback,
               KXGUIInventoryWidgetRow::DragCallback onDragCallback, GetNewRow nextRowDelegate,
               CloseRows closeRowsCallback, OpenAllTabs openAllTabsCallback);
    // The products of the tab's unlocked recipes, in unlock order, each once.
    void UpdateRecipes(CraftingManager* craftMgr, VendingManager* vendingMgr,
                       ResourceManager* resourceMgr);
    // A row per consumable product, from the widget's row source.
    void Open(ResourceManager* resourceMgr, CraftingManager* craftMgr, SoundEffectManager* sfxMgr,
              const KXGUIInventoryWidgetRow::UiEventCallback& onUiEventCallback,
              const KXGUIInventoryWidgetRow::DragCallback& onDragCallback);
    // True when the tab was closed before.
    bool ActivateTab(bool closeExisting);
    // ActivateTab when both match; always false.
    bool TryActivateTab(int32_t cookbookId, bool vendor, bool closeExisting);
    // The widget closes its rows, then this tab counts as closed.
    void InternalClose();
    void Close() { rowsVisible = false; }
    // The tap guidance simulates opens every tab.
    void MockClick() override;

    const std::vector<int32_t>& ProductsMade() const { return productsMade; }
    bool RowsVisible() const { return rowsVisible; }

  private:
    void OnTap();

    std::vector<int32_t> productsMade;
    GetNewRow nextRowDelegate;
    CloseRows closeRowsCallback;
    OpenAllTabs openAllTabsCallback;
    std::function<void(bool closeFirst)> openRows;
    bool rowsVisible = false;
    Game* game = nullptr;
    SoundEffectManager* sfxMgr = nullptr;
};

}  // namespace town
