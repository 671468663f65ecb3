/*
 * Reads a vendor building's periods from its fixed data and its next restock times from its
 * changing data. The keys "restock_time" and "special_time" occur in both: a period in seconds in
 * one, a point in time in the other.
 */
#include "economy/vending/VendingDecorator.h"

#include "foundation/MVUtils.h"
#include "foundation/ReadWriteIndexer.h"

namespace town {

namespace {

uint64_t TimeOrNow(ReadWriteIndexer& variables, const char* key) {
    Value stored;
    if (!variables.TryGetValue(key, stored)) {
        const uint64_t now = MVUtils::EpochTime();
        // Storing the first answer pins it: later calls return this same time instead of a new
        // now. That write is why the two time getters are not const.
        variables.SetItem(key, now);
        return now;
    }
    return static_cast<uint64_t>(MVUtils::LoadLongObjectHelper(stored));
}

}  // namespace

int32_t VendingDecorator::VendorId() const {
    return MVUtils::LoadIntObjectHelper(Invariable().Item("vendor_id"));
}

uint64_t VendingDecorator::RestockPeriod() const {
    return static_cast<uint64_t>(MVUtils::LoadLongObjectHelper(Invariable().Item("restock_time")));
}

uint64_t VendingDecorator::SpecialRestockPeriod() const {
    return static_cast<uint64_t>(MVUtils::LoadLongObjectHelper(Invariable().Item("special_time")));
}

uint64_t VendingDecorator::RestockTime() { return TimeOrNow(Variable(), "restock_time"); }

void VendingDecorator::SetRestockTime(uint64_t value) { Variable().SetItem("restock_time", value); }

uint64_t VendingDecorator::SpecialRestockTime() { return TimeOrNow(Variable(), "special_time"); }

void VendingDecorator::SetSpecialRestockTime(uint64_t value) {
    Variable().SetItem("special_time", value);
}

}  // namespace town
