// One entry of the player's inventory of stored buildings, ordered by its localised name.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gamestate/Identity.h"
#include "world/simulation/entities/Entity.h"

namespace town {

class KXInventoryItem {
  public:
    // The entities stored with the item, as the player inventory records them.
    using AssociatedEntities = std::vector<std::pair<int32_t, Identity>>;

    KXInventoryItem(EntityPtr entity, AssociatedEntities associatedEntities,
                    std::optional<std::string> type, std::optional<std::string> name,
                    std::optional<std::string> description, std::optional<std::string> filename,
                    bool isDiscardable, std::optional<std::string> movieFileName);

    // Compares the localised display names (Language::Get) in the collation of the device's
    // locale (platform device facts); negative, zero or positive. A locale ICU does not know
    // falls back to ICU's root order. A null name counts as the empty text.
    int32_t CompareTo(const KXInventoryItem& rhs) const;
    // The localised display name.
    std::string LocalisedName() const;

    // The collation key of a text in the device locale's order: comparing two keys bytewise
    // orders their texts as CompareTexts does, so a sort computes each key once instead of
    // collating at every comparison.
    static std::string MakeSortKey(const std::string& text);
    // The keys of many texts, the collator looked up once.
    static std::vector<std::string> MakeSortKeys(const std::vector<std::string>& texts);
    static int32_t CompareTexts(const std::string& a, const std::string& b);

    // JSON text of {"entity.did", "itemType", "displayName", "iconFilename", "description",
    // "discardable", "movieFileName"}; "entity.did" is null without an entity.
    std::string ToString() const;

    EntityPtr entity;
    AssociatedEntities associatedEntities;
    std::optional<std::string> itemType;
    // Localisation key of the name.
    std::optional<std::string> displayName;
    std::optional<std::string> iconFilename;
    bool discardable = false;
    std::optional<std::string> description;
    std::optional<std::string> movieFileName;
};

using KXInventoryItemPtr = std::shared_ptr<KXInventoryItem>;

}  // namespace town
