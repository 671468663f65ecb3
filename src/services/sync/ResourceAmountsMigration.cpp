/*
 * Rewrites the farm's resource entries in place, counting the whole old amount as earned. The
 * presence of "amount" marks an entry as old, so a second run over converted data changes nothing.
 * Values are checked for kind before they are read, and the first bad entry ends the run.
 */
#include "services/sync/ResourceAmountsMigration.h"

#include <cstdint>

#include "foundation/List.h"
#include "foundation/MVUtils.h"

namespace town {
namespace {

// Saved integers are 64-bit when read from JSON; smaller kinds made in memory fit as well.
bool FitsInt64(const Value& value) {
    switch (value.Kind()) {
        case ValueKind::Int32:
        case ValueKind::UInt32:
        case ValueKind::Int64:
            return true;
        default:
            return false;
    }
}

// Call only after FitsInt64 has returned true: the default branch takes everything that is not a
// 32-bit kind to be Int64.
int64_t AsInt64(const Value& value) {
    switch (value.Kind()) {
        case ValueKind::Int32:
            return value.AsInt32();
        case ValueKind::UInt32:
            return value.AsUInt32();
        default:
            return value.AsInt64();
    }
}

}  // namespace

bool ResourceAmountsMigration::MigrateGamestate(const DictPtr& gamestate,
                                                const StaticContentLoader* /*contentLoader*/) {
    DictPtr farm = FarmOf(gamestate);
    if (!farm) return false;
    ListPtr resources = FarmList(farm, "resources", "Resources");
    if (!resources) return false;
    for (const Value& item : resources->Items()) {
        if (!item.IsDictionary()) {
            MVUtils::ErrorLog("Resource is not a dictionary");
            return false;
        }
        DictPtr resource = item.AsDictionary();
        // An entry with "amount" is converted even if it also holds counters, which are then
        // overwritten.
        const Value* amount = resource->Find("amount");
        if (!amount) {
            if (resource->ContainsKey("amount_earned") && resource->ContainsKey("amount_spent") &&
                resource->ContainsKey("amount_purchased"))
                continue;  // already in the new form
            MVUtils::ErrorLog("Resource is missing amount");
            return false;
        }
        if (!FitsInt64(*amount)) {
            MVUtils::ErrorLog("Resource amount is not int");
            return false;
        }
        // Copied out before Remove, because amount points at the value that Remove takes away. An
        // amount of 250 becomes earned 250, spent 0, purchased 0.
        const int64_t earned = AsInt64(*amount);
        resource->Remove("amount");
        resource->Set("amount_earned", earned);
        resource->Set("amount_spent", 0);
        resource->Set("amount_purchased", 0);
    }
    return true;
}

}  // namespace town
