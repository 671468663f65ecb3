// One item a vendor can sell, from a row of "VendingStock": what a purchase gives, the weighted
// choice of its price and how many units an offer holds.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "content/CdfDictionary.h"
#include "content/Cost.h"
#include "content/RewardDefinition.h"
#include "economy/vending/VendingInstance.h"
#include "foundation/Dictionary.h"
#include "foundation/ResultGenerator.h"

namespace town {

class Simulation;
class VendorStock;
using VendorStockPtr = std::shared_ptr<VendorStock>;

class VendorStock {
  public:
    using Prices = CdfDictionary<CostPtr>;

    // From a "vendor_stock" record: "did", texts, "min_level", "reward", "costs" (a list of
    // {"p", "value"}) and "instances" (object: probability table, list: uniform choice, any
    // other value: a constant; absent: none).
    static VendorStockPtr FromDict(const DictPtr& data);

    int32_t Did() const { return did; }
    const std::string& Name() const { return name; }
    const std::string& Description() const { return description; }
    int32_t MinimumLevel() const { return minLevel; }
    const std::string& Icon() const { return icon; }
    const RewardDefinitionPtr& GetRewardDefinition() const { return rewardDefinition; }
    const Prices::Ptr& Costs() const { return costs; }

    // A new offer: the drawn quantity (1 when none is listed) at the drawn price; a draw beyond
    // the odds takes the last listed price. Null, logged once, for an item without any price.
    VendingInstancePtr GenerateVendingInstance(int32_t slot, bool special);
    // One purchase's reward, forced (past the reward cap).
    RewardPtr GenerateReward(Simulation& simulation) const;
    std::string ToString() const;

  private:
    int32_t did = 0;
    std::string name;
    std::string description;
    int32_t minLevel = 0;
    std::string icon;
    RewardDefinitionPtr rewardDefinition;
    Prices::Ptr costs;
    std::shared_ptr<ResultGenerator> instances;
    bool loggedNoPrice = false;
};

}  // namespace town
