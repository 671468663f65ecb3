// The crafting slots of one building type: how many it starts with and the price of each more.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/Cost.h"
#include "foundation/Dictionary.h"

namespace town {

class ProductionSlotTable;
using ProductionSlotTablePtr = std::shared_ptr<ProductionSlotTable>;

class ProductionSlotTable {
  public:
    // From a "slot_costs" record: "did", "init_slots" and "costs" (a list of cost objects).
    static ProductionSlotTablePtr FromDict(const DictPtr& data);

    int32_t MinSlots() const { return initSlots; }
    int32_t MaxSlots() const { return initSlots + static_cast<int32_t>(costs.size()); }
    // The price of the slot with that 0-based id: null from MaxSlots on; the first cost below
    // the starting slots (which a building never buys); else cost id - initSlots.
    CostPtr GetCostForSlot(int32_t slotId) const;
    std::string ToString() const;

    int32_t did = 0;
    int32_t initSlots = 0;
    std::vector<CostPtr> costs;
};

}  // namespace town
