/*
 * Loads a building's slot prices, looks up the price of a given slot and prints the table for
 * logs.
 */
#include "economy/crafting/ProductionSlotTable.h"

#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"

namespace town {

ProductionSlotTablePtr ProductionSlotTable::FromDict(const DictPtr& data) {
    auto table = std::make_shared<ProductionSlotTable>();
    table->did = MVUtils::LoadInt(data, "did");
    table->initSlots = MVUtils::LoadInt(data, "init_slots");
    for (const Value& cost : *MVUtils::LoadList(data, "costs", ListKind::Dictionary))
        table->costs.push_back(Cost::FromDict(cost.AsDictionary()));
    return table;
}

CostPtr ProductionSlotTable::GetCostForSlot(int32_t slotId) const {
    // The empty test protects costs.front() below: with no costs, ids under initSlots still pass
    // the first test.
    if (slotId >= MaxSlots() || costs.empty()) return nullptr;
    if (slotId < initSlots) return costs.front();
    // With initSlots 2 and three costs MaxSlots is 5: slot 2 reads costs[0], slot 4 reads
    // costs[2], and slot 5 has already returned null.
    return costs[static_cast<size_t>(slotId - initSlots)];
}

std::string ProductionSlotTable::ToString() const {
    std::string prices;
    for (const CostPtr& cost : costs)
        prices += (prices.empty() ? "" : ",") + Json::Write(Value(cost->ToDict()));
    return "[ProductionSlotTable (did=" + std::to_string(did) +
           ", initSlots=" + std::to_string(initSlots) + ", costs=[" + prices + "])]";
}

}  // namespace town
