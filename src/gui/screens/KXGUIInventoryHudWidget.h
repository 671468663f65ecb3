// The HUD's goods column: so far whether its rows are open, the goods counted one less while
// they fly, and the drag handlers the game mode hands it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>

#include "gui/toolkit/KXGUIElement.h"

namespace town {

class CraftingManager;
class Game;
class ResourceManager;
class SoundEffectManager;
class VendingManager;
namespace Quen {
class ZNEvent;
}

class KXGUIInventoryHudWidget : public KXGUIElement {
  public:
    // Called with the touch and the product touched, each when there is one.
    using InteractionCallback = std::function<void(Quen::ZNEvent*, std::optional<int32_t>)>;
    using DragOutCallback = std::function<void(int32_t productId, Quen::ZNEvent& touch)>;
    using DragThroughHandler = std::function<void(Quen::ZNEvent& touch)>;

    static void RegisterComponentType();

    // The managers are the game's; rows whose screen y lies below bottomHideThreshold hide.
    void Setup(Game* game, CraftingManager* craftingManager, VendingManager* vendingManager,
               ResourceManager* resourceManager, SoundEffectManager* soundEffectManager,
               InteractionCallback interactionCallback, float bottomHideThreshold);
    // Closes every tab's rows.
    void CloseRows();
    // Opens every tab; true when the rows were closed before.
    bool ActivateAllTabs();
    // The frame's stock shown: the flying goods of the last frame counted off again.
    void OnUpdate(ResourceManager* resourceManager);
    // The good is in flight this frame: its row shows one less.
    void IncrementDeductionsForTick(int32_t goodId);
    void TryPulseResourceError(int32_t resourceId);
    // The drag state back to rest, when drag feeding ends.
    void Tidy();

    bool RowsOpen() const { return rowsOpen; }
    // Goods deducted this frame, by id.
    int32_t DeductionsForTick(int32_t goodId) const;

    InteractionCallback interactionCallback;
    DragOutCallback startDragoutCallback;
    DragThroughHandler dragThroughHandler;
    float bottomHideThreshold = 0.0f;

  private:
    bool rowsOpen = false;
    std::unordered_map<int32_t, int32_t> deductions;
};

}  // namespace town
