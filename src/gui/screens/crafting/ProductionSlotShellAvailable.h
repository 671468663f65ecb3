// A production slot the building owns: empty, or its running craft with time, rush and ad.
#pragma once

#include "gui/screens/crafting/ProductionSlotShell.h"

namespace town {

class ProductionSlotShellAvailable : public ProductionSlotShell {
  public:
    ProductionSlotShellAvailable(KXGUIProductionSlot* core, int32_t slotId);
    void UpdateInfo(BuildingEntity* producer, int32_t slot, const SlotHandler& rushHandler,
                    Game* game, const SlotHandler& watchADHandler, bool isAdAvailable) override;
};

}  // namespace town
