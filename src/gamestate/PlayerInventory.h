// The buildings stashed instead of placed, with the residents stored with them.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "content/KXInventoryItem.h"
#include "gamestate/Identity.h"

namespace town {

// In memory only: rebuilt on load, changed through the records that move or place buildings.
class PlayerInventory {
  public:
    using AssociatedEntities = KXInventoryItem::AssociatedEntities;

    PlayerInventory() = default;

    // Appends a "stashed" entry named and iconed from the blueprint's "name" and "portrait";
    // associated may be null (none).
    void AddItem(const EntityPtr& entity, std::optional<AssociatedEntities> associated);
    // The first entry of that building gets the pairs appended (or as its list when it had
    // none); nothing when no entry matches.
    void AddAssociatedEntities(const Identity& building, const AssociatedEntities& associated);
    bool HasItem(std::optional<int32_t> did) const;
    bool HasItem(const Identity& id) const;
    int32_t GetNumItems(std::optional<int32_t> did) const;
    int32_t GetNumItems(const Identity& id) const;
    const std::vector<KXInventoryItem>& GetItems() const { return items; }
    std::vector<KXInventoryItem>& GetItems() { return items; }
    // Takes out the first entry of that identity: its entity, with its residents in associated
    // (null when it had none). No match: null and an empty list.
    EntityPtr RemoveEntity(const Identity& id, std::optional<AssociatedEntities>& associated);
    int32_t GetNumUniqueItems() const;
    // Orders the entries by their localised names in the device locale's collation, equal names
    // keeping their order; each name's collation key is made once. The entries stay in that
    // order afterwards.
    void SortByDisplayName();

  private:
    std::vector<KXInventoryItem> items;
    // Whether each entry's resident list is set (KXInventoryItem keeps a plain list).
    std::vector<bool> hasAssociated;
};

}  // namespace town
