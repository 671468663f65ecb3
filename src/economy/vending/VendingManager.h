// The vendor stalls' stock and prices.
#pragma once

#include <map>
#include <memory>
#include <unordered_map>

#include "economy/vending/VendingInstance.h"
#include "foundation/Dictionary.h"
#include "gamestate/Identity.h"

namespace town {

// So far the empty vendor tables (the sheets "Vendors" and "VendingStock" are read once vending
// is built) and the live offers of each vendor building.
class VendingManager {
  public:
    // Slot number -> offer.
    using SlotTable = std::map<int32_t, VendingInstancePtr>;

    VendingManager() = default;

    // Each non-null saved table (slot text -> saved offer) replaces the building's live one.
    void LoadVendorInstances(const Identity& vendor, const DictPtr& general,
                             const DictPtr& special);
    // The building's general or special offers; null when it has none.
    const SlotTable* GetVendingInstances(const Identity& vendor) const;
    const SlotTable* GetSpecialInstances(const Identity& vendor) const;

  private:
    static SlotTable Read(const DictPtr& saved);

    std::unordered_map<Identity, SlotTable> instances;
    std::unordered_map<Identity, SlotTable> specialOffers;
};

}  // namespace town
