// The credits: one tall panel in a scroll region that the player drags, its momentum fed by a
// routine until the first touch.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/MVPool.h"
#include "gui/toolkit/widgets/KXGUIScrollableDialog.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector3.h"

namespace town {

namespace platform {
class ObjectTemplate;
}
class KXGUICreditsSlot;
class Session;

class KXGUICreditsScreen : public KXGUIScrollableDialog {
  public:
    using SlotPool = MVPool<std::shared_ptr<KXGUICreditsSlot>>;

    // Set in the object template: the panel, whose child "slot_boundary" gives its size.
    std::shared_ptr<platform::ObjectTemplate> slotTemplate;
    // Shared by every credits screen and made on first use; it outlives a scene, so panels of
    // a scene that is gone are dropped before one is taken.
    static inline std::shared_ptr<SlotPool> slotPool;
    // While set, "ScrollingCredits" goes on; the first touch clears it.
    bool keepScrolling = false;
    // The steps "ScrollingCredits" has run since CreateUI.
    int32_t scrollingSteps = 0;

    using KXGUIScrollableDialog::Setup;
    void Setup(Session* value);
    // The region over the panel's size, scrolled to its start, one panel at its marker, and the
    // drift routine started.
    void CreateUI();
    // A panel from the pool (made when none is idle), active, under `anchor` at `offset`.
    std::shared_ptr<KXGUICreditsSlot> CreateCreditsSlot(Session* value, KXGUIElement* anchor,
                                                        platform::Vector3 offset);
    // Stops the drift and gives every panel back to the pool before the dialog's own.
    void Deactivate() override;

    // Registers the class for object templates.
    static void RegisterComponentType();

  private:
    // Feeds the region's momentum samples raised a little, one a frame, until a touch.
    platform::Routine ScrollingCredits();
};

}  // namespace town
