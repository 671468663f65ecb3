#include "economy/vending/VendingManager.h"

#include <string>

namespace town {

VendingManager::SlotTable VendingManager::Read(const DictPtr& saved) {
    SlotTable table;
    for (const auto& [slot, offer] : *saved)
        table[std::stoi(slot)] = VendingInstance::FromDict(offer.AsDictionary());
    return table;
}

void VendingManager::LoadVendorInstances(const Identity& vendor, const DictPtr& general,
                                         const DictPtr& special) {
    if (general) instances[vendor] = Read(general);
    if (special) specialOffers[vendor] = Read(special);
}

const VendingManager::SlotTable* VendingManager::GetVendingInstances(const Identity& vendor) const {
    auto it = instances.find(vendor);
    return it == instances.end() ? nullptr : &it->second;
}

const VendingManager::SlotTable* VendingManager::GetSpecialInstances(const Identity& vendor) const {
    auto it = specialOffers.find(vendor);
    return it == specialOffers.end() ? nullptr : &it->second;
}

}  // namespace town
