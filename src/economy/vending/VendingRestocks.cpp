/*
 * Passes a restock time on to the building's vending decorator, and reports false without changing
 * anything when it has none.
 */
#include "economy/vending/VendingRestocks.h"

#include "economy/vending/VendingDecorator.h"
#include "world/simulation/Simulated.h"

namespace town {

bool VendingRestocks::SetRestockTime(Simulated& vendor, uint64_t restockTime) {
    if (!vendor.HasEntity<VendingDecorator>()) return false;
    vendor.GetEntity<VendingDecorator>()->SetRestockTime(restockTime);
    return true;
}

}  // namespace town
