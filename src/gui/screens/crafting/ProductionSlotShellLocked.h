// A production slot the building can still buy: a lock and, when purchases are on, the price.
#pragma once

#include "content/Cost.h"
#include "gui/screens/crafting/ProductionSlotShell.h"

namespace town {

class ProductionSlotShellLocked : public ProductionSlotShell {
  public:
    ProductionSlotShellLocked(KXGUIProductionSlot* core, const CostPtr& purchaseCost,
                              int32_t slotId, Game* game);
    // Binds the purchase once per shell.
    void UpdateInfo(BuildingEntity* producer, int32_t slot, const SlotHandler& rushHandler,
                    Game* game, const SlotHandler& watchADHandler, bool isAdAvailable) override;
};

}  // namespace town
