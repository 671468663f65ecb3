// The HUD's goods column: tabs of cookbooks and vendors whose pooled rows show each good's
// stock, scroll by dragging, and pull a good out into the town for drag feeding.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "gui/screens/KXGUIInventoryWidgetRow.h"
#include "gui/screens/KXGUIInventoryWidgetTab.h"
#include "gui/toolkit/KXGUIElement.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace town {

class CraftingManager;
class Game;
class ResourceManager;
class SoundEffectManager;
class VendingManager;
class ZNFrameAtlasSprite;
namespace platform {
class ObjectTemplate;
class SceneObject;
}  // namespace platform

class KXGUIInventoryHudWidget : public KXGUIElement {
  public:
    // Session mailbox keys of the play mode.
    static constexpr const char* SHOW = "ShowInventoryHudWidget";
    static constexpr const char* RESET_SIMULATION_DRAG = "ResetSimulationDrag";
    static constexpr const char* GOOD_DELIVERY_REQUEST = "GoodDeliveryRequest";
    static constexpr const char* GOOD_RETURN_REQUEST = "GoodReturnRequest";
    static constexpr const char* PULSE_RESOURCE_ERROR = "PulseResourceError";
    static constexpr int32_t ALL_COOKBOOKS = -1;

    enum class DragMode : int32_t {
        None = 0,
        PrimedForScrolling = 1,
        Scrolling = 2,
        DraggingOut = 3
    };

    // Called with the touch and the product touched, each when there is one.
    using InteractionCallback = std::function<void(Quen::ZNEvent*, std::optional<int32_t>)>;
    using DragOutCallback = std::function<void(int32_t productId, Quen::ZNEvent& touch)>;
    using DragThroughHandler = std::function<void(Quen::ZNEvent& touch)>;

    static void RegisterComponentType();

    // Set on the screen template.
    std::vector<std::shared_ptr<KXGUIInventoryWidgetTab>> Tabs;
    std::shared_ptr<KXGUIElement> RowAnchor;
    platform::SceneObject* RowHideMarker = nullptr;  // read by no operation
    float RowOffset = 0.0f;
    std::shared_ptr<KXGUIElement> footerAnchor;
    std::shared_ptr<ZNFrameAtlasSprite> backingSprite;

    // The game mode's handlers; either may be none.
    DragOutCallback StartDragOutCallback;
    DragThroughHandler DragThroughCallback;

    // Once, from the HUD; rows whose screen y lies below bottomHideThreshold hide.
    void Setup(Game* game, CraftingManager* craftMgr, VendingManager* vendingMgr,
               ResourceManager* resourceMgr, SoundEffectManager* sfxMgr,
               InteractionCallback interactCallback, float bottomHideThreshold);
    // CloseRows, then every tab's products again.
    void UpdateRecipes(CraftingManager* craftMgr, VendingManager* vendingMgr,
                       ResourceManager* resourceMgr);
    // Opens every tab; true when a closed tab was opened.
    bool ActivateAllTabs();
    // Opens the tabs of one kind; always false.
    bool ActivateTab(int32_t cookbookId, bool isVendor);
    void CloseRows();
    // The tabs' row source: the pool's next row, reused in place when of the same template.
    KXGUIInventoryWidgetRow* GetNextRow(const std::shared_ptr<platform::ObjectTemplate>& rowType,
                                        int32_t fromCookbookId, bool fromIsVendor);
    // Each frame: the rows shown or hidden by their place, and their stock less deductions.
    void OnUpdate(ResourceManager* resourceMgr);
    // Touches on the rows: the scroll and drag state machine.
    void HandleUiEvent(Quen::ZNEvent& evt);
    void OnDraggedProduct(int32_t productId, Quen::ZNEvent& triggeringEvent);
    void EnforceScrollLimits();
    void DetectScrolLimits();
    bool IsTooLow();
    // Drag state None, primed positions zero, bottom lock cleared.
    void Tidy();
    // One shown deduction this frame for the first row of the product.
    void IncrementDeductionsForTick(int32_t resourceId);
    void TryPulseResourceError(int32_t resourceId);

    DragMode CurrentDragMode() const { return dragMode; }
    int32_t CurrentCount() const { return currentCount; }
    const std::vector<std::shared_ptr<KXGUIInventoryWidgetRow>>& CurrentRows() const {
        return currentRows;
    }
    float bottomHideThreshold = 0.0f;

  private:
    void Interact(Quen::ZNEvent* evt, std::optional<int32_t> productId);
    void ScrollTo(float dy);
    void LayOutFooterAndBacking();

    std::vector<std::shared_ptr<KXGUIInventoryWidgetRow>> currentRows;
    int32_t currentCount = 0;
    platform::Vector3 initialAnchorPosition;
    bool didScrollTooHigh = false;
    bool didScrollTooLow = false;
    platform::Vector2 primedEvtPosition;
    platform::Vector2 primedRowAnchorPositionScreen;
    std::optional<platform::Vector2> bottomLockRowAnchorPositionScreen;
    InteractionCallback interactCallback;
    int32_t lastOpenedCookbook = 1;
    bool lastOpenedIsVendor = false;
    DragMode dragMode = DragMode::None;
    bool firstUpdateInit = false;
    // Which row templates the pool's rows came from, index by index.
    std::vector<std::shared_ptr<platform::ObjectTemplate>> rowTypes;
    CraftingManager* craftMgr_ = nullptr;
    VendingManager* vendingMgr_ = nullptr;
    ResourceManager* resourceMgr_ = nullptr;
};

}  // namespace town
