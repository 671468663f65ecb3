// The capability of a vendor building: its vendor, restock periods and next restock times.
#pragma once

#include <cstdint>

#include "world/simulation/entities/EntityDecorator.h"

namespace town {

class VendingDecorator : public EntityDecorator {
  public:
    explicit VendingDecorator(Entity& toDecorate) : EntityDecorator(toDecorate) {}

    // Invariable "vendor_id", "restock_time" and "special_time" (the periods, seconds).
    int32_t VendorId() const;
    uint64_t RestockPeriod() const;
    uint64_t SpecialRestockPeriod() const;

    // Variable "restock_time"; a missing one is first set to now.
    uint64_t RestockTime();
    void SetRestockTime(uint64_t value);
    // Variable "special_time"; a missing one is first set to now.
    uint64_t SpecialRestockTime();
    void SetSpecialRestockTime(uint64_t value);
};

}  // namespace town
