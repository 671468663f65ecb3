/*
 * Carries one offer between the save dictionary and memory: FromDict and ToDict use the same five
 * keys, so a key changed in one must change in the other.
 */
#include "economy/vending/VendingInstance.h"

#include <utility>

#include "foundation/Json.h"
#include "foundation/MVUtils.h"

namespace town {

// Three integers in a row: slot, stock, remaining. The fields are declared in the opposite order,
// and a call that swaps two of them still compiles.
VendingInstance::VendingInstance(int32_t slotId, int32_t stockId, int32_t remaining, CostPtr cost,
                                 bool special)
    : remaining(remaining),
      stockId(stockId),
      slotId(slotId),
      cost(std::move(cost)),
      special(special) {}

std::shared_ptr<VendingInstance> VendingInstance::FromDict(const DictPtr& data) {
    return std::make_shared<VendingInstance>(
        MVUtils::LoadInt(data, "slot_id"), MVUtils::LoadInt(data, "stock_id"),
        MVUtils::LoadInt(data, "remaining"), Cost::FromObject(data->Get("cost")),
        MVUtils::LoadBool(data, "special"));
}

DictPtr VendingInstance::ToDict() const {
    DictPtr data = Dictionary::Create();
    data->Set("slot_id", slotId);
    data->Set("stock_id", stockId);
    data->Set("remaining", remaining);
    // An offer without a cost still writes the key, with a null value, because FromDict requires
    // "cost" to be there.
    data->Set("cost", cost ? Value(cost->ToDict()) : Value());
    data->Set("special", special);
    return data;
}

std::string VendingInstance::ToString() const {
    return "[VendingInstance (vendorStockId= " + std::to_string(stockId) +
           ", cost= " + (cost ? Json::Write(Value(cost->ToDict())) : std::string("null")) +
           ", slotId= " + std::to_string(slotId) + ", remaining= " + std::to_string(remaining) +
           ", special= " + (special ? "True" : "False") + ")]";
}

}  // namespace town
