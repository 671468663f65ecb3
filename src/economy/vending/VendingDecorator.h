// The capability of a vendor building: when its general and special offers restock next.
#pragma once

#include <cstdint>

#include "world/simulation/entities/EntityDecorator.h"

namespace town {

class VendingDecorator : public EntityDecorator {
  public:
    explicit VendingDecorator(Entity& toDecorate) : EntityDecorator(toDecorate) {}

    // Variable "restock_time"; a missing one is first set to now.
    uint64_t RestockTime();
    void SetRestockTime(uint64_t value);
    // Variable "special_time"; a missing one is first set to now.
    uint64_t SpecialRestockTime();
    void SetSpecialRestockTime(uint64_t value);
};

}  // namespace town
