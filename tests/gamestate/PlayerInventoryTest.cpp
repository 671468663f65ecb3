/*
 * Checks how stored entities are grouped, counted, sorted and handed back. Entities with the same
 * definition share one inventory entry, while residents are attached to a single entity by its
 * identity and come back when that entity is removed. The sorting test sets the device locale
 * first, then fills, sorts and empties an inventory for each case. A last small test pins the set
 * of feature names.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gamestate/Features.h"
#include "gamestate/PlayerInventory.h"
#include "platform/services/DeviceFacts.h"
#include "support/WorldBlueprints.h"

namespace town::test {
namespace {

TEST(PlayerInventoryTest, EntriesCountsAndResidents) {
    auto house = WorldBlueprints::Make(EntityType::BUILDING, 7, nullptr, nullptr,
                                       {{"portrait", "house.png"}});
    PlayerInventory inventory;
    EXPECT_FALSE(inventory.HasItem(std::optional<int32_t>()));  // even when empty
    inventory.AddItem(WorldBlueprints::Entity(house, "a"), std::nullopt);
    inventory.AddItem(WorldBlueprints::Entity(house, "b"), std::nullopt);
    // Both houses have definition 7, so they stack: two items but one unique entry.
    EXPECT_EQ(inventory.GetNumItems(std::optional<int32_t>(7)), 2);
    EXPECT_EQ(inventory.GetNumUniqueItems(), 1);
    EXPECT_FALSE(inventory.HasItem(std::optional<int32_t>()));
    const KXInventoryItem& first = inventory.GetItems()[0];
    EXPECT_EQ(first.itemType, "stashed");
    // The blueprint is given a portrait but no name, so the name seen here is the one carrying its
    // definition id, 7.
    EXPECT_EQ(first.displayName, "test_7");
    EXPECT_EQ(first.iconFilename, "house.png");
    EXPECT_FALSE(first.discardable);

    inventory.AddAssociatedEntities(Identity("zz"), {{1, Identity("r0")}});  // not stored: nothing
    inventory.AddAssociatedEntities(Identity("b"), {{1, Identity("r1")}});
    // A second call for the same entity adds to its list instead of replacing it, which is why r2
    // is found at index 1 below.
    inventory.AddAssociatedEntities(Identity("b"), {{2, Identity("r2")}});

    // RemoveEntity reports through this in three ways: an empty list when the entity is not
    // stored, no value when it had no residents, and the list otherwise. Callers have to look at
    // the returned entity to know whether anything was removed.
    std::optional<PlayerInventory::AssociatedEntities> residents;
    EXPECT_EQ(inventory.RemoveEntity(Identity("zz"), residents), nullptr);
    ASSERT_TRUE(residents);
    EXPECT_TRUE(residents->empty());
    // The variable still holds the empty list from the failed call, so this also shows that
    // RemoveEntity clears an old value.
    EXPECT_NE(inventory.RemoveEntity(Identity("a"), residents), nullptr);
    EXPECT_FALSE(residents);  // it had none
    EXPECT_NE(inventory.RemoveEntity(Identity("b"), residents), nullptr);
    ASSERT_TRUE(residents);
    ASSERT_EQ(residents->size(), 2u);
    EXPECT_EQ((*residents)[1].second, Identity("r2"));
    EXPECT_EQ(inventory.GetNumItems(Identity("b")), 0);
}

// Stored names ordered by the device locale's collation, not by their bytes: case and accents
// count after the letters, and a language's own letters fall where it puts them.
TEST(PlayerInventoryTest, SortsByLocalisedNameUnderTheLocalesCollation) {
    struct Case {
        const char* locale;
        std::vector<std::string> stored;
        std::vector<std::string> sorted;
    };
    // clang-format off
    const Case cases[] = {
        {"en_US", {"Flower bed", "Bench", "arbour", "Éclair stand"}, {"arbour", "Bench", "Éclair stand", "Flower bed"}},
        {"en_US", {"Eclair", "éclair", "eclair", "Éclair"},          {"eclair", "Eclair", "éclair", "Éclair"}},
        {"de_DE", {"zebra", "öl", "ol"},                             {"ol", "öl", "zebra"}},
        {"sv_SE", {"zebra", "öl", "ol"},                             {"ol", "zebra", "öl"}},
        {"xx_YY", {"b", "B", "a"},                                   {"a", "b", "B"}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.stored.front());
        platform::DeviceFacts::Overrides facts;
        facts.locale = c.locale;
        // The override applies beyond this inventory and has to be in place before
        // SortByDisplayName runs. The same three names sort as ol, öl, zebra for de_DE but ol,
        // zebra, öl for sv_SE.
        platform::DeviceFacts::SetOverrides(facts);
        PlayerInventory inventory;
        // Each name gets a definition id of its own, so no two entries stack. The ids 100 and 102
        // are even and get residents, 101 and 103 do not.
        int32_t did = 100;
        for (const std::string& name : c.stored) {
            auto blueprint = WorldBlueprints::Make(EntityType::BUILDING, did, nullptr, nullptr,
                                                   {{"name", name}});
            // Every other entry carries residents: the flag must move with its entry.
            std::optional<PlayerInventory::AssociatedEntities> residents;
            if (did % 2 == 0)
                residents = PlayerInventory::AssociatedEntities{{did, Identity(name)}};
            inventory.AddItem(WorldBlueprints::Entity(blueprint, name), residents);
            ++did;
        }
        inventory.SortByDisplayName();
        std::vector<std::string> names;
        for (const KXInventoryItem& item : inventory.GetItems())
            names.push_back(item.displayName.value_or(""));
        EXPECT_EQ(names, c.sorted);
        // The parity of the definition id tells whether an entry was stored with residents. If
        // sorting moved the names but not the residents, an odd id would come back with some.
        for (const std::string& name : c.sorted) {
            std::optional<PlayerInventory::AssociatedEntities> residents;
            const EntityPtr entity = inventory.RemoveEntity(Identity(name), residents);
            ASSERT_NE(entity, nullptr) << name;
            EXPECT_EQ(residents.has_value(), entity->DefinitionId() % 2 == 0) << name;
        }
    }
    platform::DeviceFacts::Reset();
}

// The exact size makes an added or dropped name fail here, even one that is not looked up by name.
TEST(FeaturesTest, KnowsExactlyTheNineteenNames) {
    EXPECT_EQ(Features::FeatureSet().size(), 19u);
    EXPECT_TRUE(Features::FeatureSet().contains("unrestrict_clicks"));
}

}  // namespace
}  // namespace town::test
