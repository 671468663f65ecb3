// The vending service answered by the vendors' vending decorators.
#pragma once

#include <cstdint>

#include "economy/vending/VendingService.h"

namespace town {

class VendingRestocks : public VendingService {
  public:
    bool SetRestockTime(Simulated& vendor, uint64_t restockTime) override;
};

}  // namespace town
