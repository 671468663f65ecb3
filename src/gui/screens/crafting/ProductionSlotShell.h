// What one production-slot widget of the crafting row stands for (an owned, a purchasable or an
// unavailable slot), keeping the widget in step with the building's crafts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/engine/Vector2.h"

namespace town {

class BuildingEntity;
class Game;
class KXGUIAtlasButton;
class KXGUIProductionSlot;

class ProductionSlotShell {
  public:
    using SlotHandler = std::function<void(int32_t)>;

    static constexpr const char* kAdScope = "rewardedvideo_speedup_crafting";
    static constexpr const char* kPurchaseFeature = "allow_production_slot_purchase";

    // Enables the widget and shows it empty at the row's origin.
    ProductionSlotShell(KXGUIProductionSlot* core, int32_t slotId);
    virtual ~ProductionSlotShell() = default;
    ProductionSlotShell(const ProductionSlotShell&) = delete;
    ProductionSlotShell& operator=(const ProductionSlotShell&) = delete;

    // Called right after the row is built and then every frame; producer is none for a slot
    // past a building's annexes.
    virtual void UpdateInfo(BuildingEntity* producer, int32_t slot, const SlotHandler& rushHandler,
                            Game* game, const SlotHandler& watchADHandler, bool isAdAvailable) = 0;

    int32_t SlotId() const { return slotId; }
    // The widget's screen position (pixels, origin top left, y down).
    platform::Vector2 Position() const;
    KXGUIProductionSlot* Core() const { return core; }
    bool Activated() const { return activated; }

    // "ProductionRush_" + slot + "_" + the producer's blueprint name.
    static std::string RushSessionActionId(int32_t slot, const BuildingEntity* producer);
    // Binds an action that reaches handler(slot) once, then unbinds itself.
    static void AttachOnce(KXGUIAtlasButton* button, const SlotHandler& handler, int32_t slot);

  protected:
    // Empty widget: no time, no price, both buttons off and unbound, no picture.
    void ClearSlot();

    KXGUIProductionSlot* core;
    bool activated = false;
    // The widget shows the empty slot already; clearing again each frame would change nothing.
    bool cleared = false;
    // The seconds left last shown: the time and price change only when they do.
    int64_t shownSeconds = -1;
    int32_t slotId;
};

}  // namespace town
