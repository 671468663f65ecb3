// A production slot beyond the building's maximum: a lock and nothing else.
#pragma once

#include "gui/screens/crafting/ProductionSlotShell.h"

namespace town {

class ProductionSlotShellUnavailable : public ProductionSlotShell {
  public:
    ProductionSlotShellUnavailable(KXGUIProductionSlot* core, int32_t slotId);
    void UpdateInfo(BuildingEntity*, int32_t, const SlotHandler&, Game*, const SlotHandler&,
                    bool) override {}
};

}  // namespace town
