// The capability of yielding rent: the product, its cycle, its rush price and the ready time.
#pragma once

#include <cstdint>

#include "content/Cost.h"
#include "content/RewardDefinition.h"
#include "world/simulation/entities/EntityDecorator.h"

namespace town {

// Every accessor but HasProduct and RentRushCost first checks RequireProduction: a decorator
// made on demand for a building without rent fails with "Building does not produce rent".
class PeriodicProductionDecorator : public EntityDecorator {
  public:
    static constexpr const char* PRODUCTION_RUSHABLE = "rent_rushable";

    explicit PeriodicProductionDecorator(Entity& toDecorate) : EntityDecorator(toDecorate) {}

    // Invariable "product" (required) is not null.
    bool HasProduct() const;
    RewardDefinitionPtr Product() const;  // "product"
    bool RentRushable() const;            // "rent_rushable"
    uint64_t RentProductionTime() const;  // "time.production"
    float RentTimerDuration() const;      // "rent_timer_duration"
    CostPtr RentRushCost() const;         // "rent_rush_cost"

    // Variable "product.ready"; when absent, now + RentProductionTime is stored first.
    uint64_t ProductReadyTime();
    void SetProductReadyTime(uint64_t value);

    // An InvalidOperationException unless invariable "product" holds a value.
    void RequireProduction() const;
};

}  // namespace town
