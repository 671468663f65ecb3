#include <gtest/gtest.h>

#include <optional>

#include "gamestate/Features.h"
#include "gamestate/PlayerInventory.h"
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
    EXPECT_EQ(inventory.GetNumItems(std::optional<int32_t>(7)), 2);
    EXPECT_EQ(inventory.GetNumUniqueItems(), 1);
    EXPECT_FALSE(inventory.HasItem(std::optional<int32_t>()));
    const KXInventoryItem& first = inventory.GetItems()[0];
    EXPECT_EQ(first.itemType, "stashed");
    EXPECT_EQ(first.displayName, "test_7");
    EXPECT_EQ(first.iconFilename, "house.png");
    EXPECT_FALSE(first.discardable);

    inventory.AddAssociatedEntities(Identity("zz"), {{1, Identity("r0")}});  // not stored: nothing
    inventory.AddAssociatedEntities(Identity("b"), {{1, Identity("r1")}});
    inventory.AddAssociatedEntities(Identity("b"), {{2, Identity("r2")}});

    std::optional<PlayerInventory::AssociatedEntities> residents;
    EXPECT_EQ(inventory.RemoveEntity(Identity("zz"), residents), nullptr);
    ASSERT_TRUE(residents);
    EXPECT_TRUE(residents->empty());
    EXPECT_NE(inventory.RemoveEntity(Identity("a"), residents), nullptr);
    EXPECT_FALSE(residents);  // it had none
    EXPECT_NE(inventory.RemoveEntity(Identity("b"), residents), nullptr);
    ASSERT_TRUE(residents);
    ASSERT_EQ(residents->size(), 2u);
    EXPECT_EQ((*residents)[1].second, Identity("r2"));
    EXPECT_EQ(inventory.GetNumItems(Identity("b")), 0);
}

TEST(FeaturesTest, KnowsExactlyTheNineteenNames) {
    EXPECT_EQ(Features::FeatureSet().size(), 19u);
    EXPECT_TRUE(Features::FeatureSet().contains("unrestrict_clicks"));
}

}  // namespace
}  // namespace town::test
