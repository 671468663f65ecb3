/*
 * Gives access to a building's rent: the product and its cycle come from the invariable bag, and
 * the time the next product is ready lives in the variable bag. Most accessors call
 * RequireProduction first, so a building without rent fails with one clear error instead of a
 * lookup failure on some other key.
 */
#include "world/simulation/entities/PeriodicProductionDecorator.h"

#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "world/simulation/entities/PropertyBag.h"

namespace town {

bool PeriodicProductionDecorator::HasProduct() const {
    return !Invariable().Item("product").IsNull();
}

RewardDefinitionPtr PeriodicProductionDecorator::Product() const {
    RequireProduction();
    return PropertyBag::GetObject<RewardDefinition>(Invariable(), "product");
}

bool PeriodicProductionDecorator::RentRushable() const {
    RequireProduction();
    return PropertyBag::Get<bool>(Invariable(), PRODUCTION_RUSHABLE);
}

uint64_t PeriodicProductionDecorator::RentProductionTime() const {
    RequireProduction();
    return PropertyBag::Get<uint64_t>(Invariable(), "time.production");
}

float PeriodicProductionDecorator::RentTimerDuration() const {
    RequireProduction();
    return PropertyBag::Get<float>(Invariable(), "rent_timer_duration");
}

// Can be called without a product, as there is no RequireProduction check here.
CostPtr PeriodicProductionDecorator::RentRushCost() const {
    return PropertyBag::GetObject<Cost>(Invariable(), "rent_rush_cost");
}

// The first read starts the cycle, which is why this getter is not const. At time 1000 with a
// production time of 300 it stores 1300, and later calls return 1300 until SetProductReadyTime
// changes it.
uint64_t PeriodicProductionDecorator::ProductReadyTime() {
    RequireProduction();
    if (!Variable().ContainsKey("product.ready"))
        SetProductReadyTime(MVUtils::EpochTime() + RentProductionTime());
    return PropertyBag::Get<uint64_t>(Variable(), "product.ready");
}

void PeriodicProductionDecorator::SetProductReadyTime(uint64_t value) {
    RequireProduction();
    Variable().SetItem("product.ready", Value(value));
}

// An absent "product" counts as empty too, so an on-demand decorator gets this error rather
// than a missing-key one.
void PeriodicProductionDecorator::RequireProduction() const {
    Value product;
    if (!Invariable().TryGetValue("product", product))
        throw InvalidOperationException("Building does not produce rent");
}

}  // namespace town
