/*
 * Keeps the stashed entries in one vector and, at the same index of a second vector, whether an
 * entry's resident list was set. Adding, removing and sorting change both together, and
 * RemoveEntity relies on that pairing to report the residents. Entries must therefore be added,
 * removed or reordered through these methods and not through the reference GetItems() returns,
 * which reaches only the entries.
 */
#include "gamestate/PlayerInventory.h"

#include <algorithm>
#include <numeric>
#include <string>
#include <unordered_set>
#include <utility>

#include "foundation/ReadOnlyIndexer.h"

namespace town {

namespace {

// Null covers a null entity, a missing key and a value that is not a string alike, so AddItem
// still makes an entry, just without that text.
std::optional<std::string> BlueprintText(const EntityPtr& entity, const char* key) {
    Value value;
    if (!entity || !entity->Invariable().TryGetValue(key, value) || !value.IsString())
        return std::nullopt;
    return value.AsString();
}

}  // namespace

void PlayerInventory::AddItem(const EntityPtr& entity,
                              std::optional<AssociatedEntities> associated) {
    // The entry holds a plain list, so a null associated is stored as an empty one; this flag
    // keeps the two apart for RemoveEntity.
    hasAssociated.push_back(associated.has_value());
    items.emplace_back(entity, associated.value_or(AssociatedEntities{}), "stashed",
                       BlueprintText(entity, "name"), "", BlueprintText(entity, "portrait"), false,
                       std::nullopt);
}

void PlayerInventory::AddAssociatedEntities(const Identity& building,
                                            const AssociatedEntities& associated) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i].entity || !(items[i].entity->Id() == building)) continue;
        items[i].associatedEntities.insert(items[i].associatedEntities.end(), associated.begin(),
                                           associated.end());
        hasAssociated[i] = true;
        return;
    }
}

bool PlayerInventory::HasItem(std::optional<int32_t> did) const { return GetNumItems(did) > 0; }

bool PlayerInventory::HasItem(const Identity& id) const { return GetNumItems(id) > 0; }

int32_t PlayerInventory::GetNumItems(std::optional<int32_t> did) const {
    if (!did) return 0;
    int32_t count = 0;
    for (const KXInventoryItem& item : items)
        if (item.entity && item.entity->DefinitionId() == *did) ++count;
    return count;
}

int32_t PlayerInventory::GetNumItems(const Identity& id) const {
    int32_t count = 0;
    for (const KXInventoryItem& item : items)
        if (item.entity && item.entity->Id() == id) ++count;
    return count;
}

EntityPtr PlayerInventory::RemoveEntity(const Identity& id,
                                        std::optional<AssociatedEntities>& associated) {
    for (size_t i = 0; i < items.size(); ++i) {
        if (!items[i].entity || !(items[i].entity->Id() == id)) continue;
        // Copied out before the erase, which destroys the entry holding it.
        EntityPtr entity = items[i].entity;
        associated = hasAssociated[i] ? std::optional(items[i].associatedEntities) : std::nullopt;
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
        hasAssociated.erase(hasAssociated.begin() + static_cast<std::ptrdiff_t>(i));
        return entity;
    }
    // An empty list can also come from an entry stored with one, so the null return is what tells
    // a caller that nothing matched.
    associated = AssociatedEntities{};
    return nullptr;
}

int32_t PlayerInventory::GetNumUniqueItems() const {
    std::unordered_set<int32_t> dids;
    for (const KXInventoryItem& item : items)
        if (item.entity) dids.insert(item.entity->DefinitionId());
    return static_cast<int32_t>(dids.size());
}

void PlayerInventory::SortByDisplayName() {
    std::vector<std::string> names;
    names.reserve(items.size());
    for (const KXInventoryItem& item : items) names.push_back(item.LocalisedName());
    const std::vector<std::string> keys = KXInventoryItem::MakeSortKeys(names);
    // Indexes are sorted instead of entries, so the keys stay put and one order serves both
    // vectors: keys c, a, b give the order 1, 2, 0.
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&keys](size_t a, size_t b) { return keys[a] < keys[b]; });
    // The resident flags move with their entries.
    std::vector<KXInventoryItem> sorted;
    std::vector<bool> flags;
    sorted.reserve(items.size());
    flags.reserve(items.size());
    for (size_t at : order) {
        // Each index occurs once in order, so no entry is moved from twice.
        sorted.push_back(std::move(items[at]));
        flags.push_back(hasAssociated[at]);
    }
    items = std::move(sorted);
    hasAssociated = std::move(flags);
}

}  // namespace town
