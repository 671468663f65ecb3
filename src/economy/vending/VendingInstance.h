// One vendor offer: an item, its unit price and how many units are left.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "content/Cost.h"
#include "foundation/Dictionary.h"

namespace town {

class VendingInstance {
  public:
    VendingInstance(int32_t slotId, int32_t stockId, int32_t remaining, CostPtr cost, bool special);

    // {"slot_id", "stock_id", "remaining", "cost", "special"}; every key is required.
    static std::shared_ptr<VendingInstance> FromDict(const DictPtr& data);
    DictPtr ToDict() const;
    // The log form; the cost as JSON.
    std::string ToString() const;

    int32_t remaining;
    int32_t stockId;
    int32_t slotId;
    CostPtr cost;
    bool special;
};

using VendingInstancePtr = std::shared_ptr<VendingInstance>;

}  // namespace town
