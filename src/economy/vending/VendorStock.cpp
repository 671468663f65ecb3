/*
 * Parses a sellable item and turns it into offers and rewards. Quantity comes from an optional
 * generator and price from a weighted table, both drawn anew for each offer, so the same item can
 * appear with different amounts and prices.
 */
#include "economy/vending/VendorStock.h"

#include "content/ProbabilityTable.h"
#include "foundation/ConstantGenerator.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "foundation/NumberText.h"
#include "foundation/UniformGenerator.h"

namespace town {

namespace {

// The shape of the value picks the generator: a dictionary is a weighted table, a list such as [5,
// 10] is an even draw, and a plain value is always returned as it is. Missing or null gives no
// generator.
std::shared_ptr<ResultGenerator> GeneratorOf(const Value* value) {
    if (!value || value->IsNull()) return nullptr;
    if (value->IsDictionary()) return std::make_shared<ProbabilityTable>(value->AsDictionary());
    if (value->IsList()) return std::make_shared<UniformGenerator>(value->AsList());
    return std::make_shared<ConstantGenerator>(NumberText::OfJsonValue(*value));
}

}  // namespace

VendorStockPtr VendorStock::FromDict(const DictPtr& data) {
    auto stock = std::make_shared<VendorStock>();
    stock->did = MVUtils::LoadInt(data, "did");
    stock->name = MVUtils::LoadString(data, "name").value_or("");
    stock->description = MVUtils::LoadString(data, "description").value_or("");
    stock->minLevel = MVUtils::LoadInt(data, "min_level", 0);
    stock->icon = MVUtils::LoadString(data, "icon").value_or("");
    const Value* reward = data->Find("reward");
    stock->rewardDefinition = reward ? RewardDefinition::FromObject(*reward) : nullptr;
    ListPtr costs = MVUtils::TryLoadList(data, "costs", ListKind::Dictionary);
    // Without a "costs" list an empty table is stored, not null, because GenerateVendingInstance
    // calls Count on it unchecked.
    stock->costs = costs
                       ? Prices::FromList(costs, [](const Value& v) { return Cost::FromObject(v); })
                       : std::make_shared<Prices>();
    stock->instances = GeneratorOf(data->Find("instances"));
    return stock;
}

VendingInstancePtr VendorStock::GenerateVendingInstance(int32_t slot, bool special) {
    std::optional<std::string> drawn = instances ? instances->GetResult() : std::nullopt;
    // Without a generator, or when it gives no result, the offer holds one unit.
    const int32_t quantity = drawn ? NumberText::ParseInt32(*drawn) : 1;
    // This check also guarantees that back() below has a last price to return.
    if (costs->Count() == 0) {
        if (!loggedNoPrice)
            MVUtils::ErrorLog("Vending stock " + std::to_string(did) + " has no price");
        loggedNoPrice = true;
        return nullptr;
    }
    CostPtr price = costs->Spin();
    // Odds that fall short of 1 leave room past the last price: that room is the last price's.
    if (!price) price = costs->ValuesClone().back();
    return std::make_shared<VendingInstance>(slot, did, quantity, price, special);
}

// An item whose record had no "reward" gives null, which callers must expect.
RewardPtr VendorStock::GenerateReward(Simulation& simulation) const {
    return rewardDefinition ? rewardDefinition->GenerateReward(simulation, true) : nullptr;
}

std::string VendorStock::ToString() const {
    return "[VendorStock (did=" + std::to_string(did) + ", name=" + name +
           ", minLevel=" + std::to_string(minLevel) +
           ", prices=" + std::to_string(costs ? costs->Count() : 0) + ")]";
}

}  // namespace town
