// The vendor stalls' stock and prices.
#pragma once

namespace town {

// So far the empty vendor tables; the sheets "Vendors" and "VendingStock" are read once vending is
// built.
class VendingManager {
  public:
    VendingManager() = default;
};

}  // namespace town
