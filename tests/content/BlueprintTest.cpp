// Blueprint property tables and the checked read of typed objects among them.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "content/AmountDictionary.h"
#include "content/Blueprint.h"
#include "content/EntityType.h"
#include "foundation/Exception.h"

namespace town {
namespace {

struct Box {
    int size = 0;
};
// Unrelated to Box, so neither can be read as the other.
struct OtherBox {};

TEST(BlueprintTest, InvariableWritesTheSharedTable) {
    Blueprint blueprint;
    EXPECT_FALSE(blueprint.Disabled);
    EXPECT_EQ(blueprint.InvariableProperties()->Count(), 0u);
    blueprint.Invariable().SetItem("did", 7);
    DictPtr table = blueprint.InvariableProperties();
    EXPECT_EQ(table, blueprint.InvariableProperties());  // the table itself, not a copy
    EXPECT_EQ(table->Get("did"), Value(7));
    // A write to the table itself must show through Invariable too, just as the write above showed
    // in the table.
    table->Set("name", "hut");
    EXPECT_EQ(blueprint.Invariable().Item("name"), Value("hut"));
    // The instance's own properties are a separate table, which these writes must leave empty.
    EXPECT_EQ(blueprint.vproperties->Count(), 0u);
}

TEST(BlueprintTest, TypedObjectsAreCheckedOnRead) {
    Blueprint blueprint;
    auto box = std::make_shared<Box>();
    blueprint.Invariable().SetItem("box", Value::FromObject(box));
    // A null that is stored reads as a null pointer, while a key that is missing throws.
    blueprint.Invariable().SetItem("none", Value());
    blueprint.Invariable().SetItem("number", 3);
    blueprint.Invariable().SetItem("other", Value::FromObject(std::make_shared<OtherBox>()));

    EXPECT_EQ(blueprint.InvariableObject<Box>("box"), box);
    EXPECT_EQ(blueprint.InvariableObject<Box>("none"), nullptr);
    struct Case {
        const char* property;
        std::function<void()> read;
    };
    // The type to read is a template argument and differs from row to row, so each row carries a
    // lambda instead of a type.
    const Case failures[] = {
        {"number", [&] { blueprint.InvariableObject<Box>("number"); }},
        {"other", [&] { blueprint.InvariableObject<Box>("other"); }},
        {"box", [&] { blueprint.InvariableObject<OtherBox>("box"); }},
    };
    for (const Case& c : failures) EXPECT_THROW(c.read(), InvalidCastException) << c.property;
    EXPECT_THROW(blueprint.InvariableObject<Box>("absent"), KeyNotFoundException);
}

TEST(BlueprintTest, InstanceLimitIsTheNearestLevelAtOrBelow) {
    Blueprint blueprint;
    EXPECT_EQ(blueprint.GetInstanceLimitByLevel(3), std::nullopt);  // no table at all
    auto limits = std::make_shared<AmountMap>();
    // Out of order on purpose: the nearest level counts, not the first stored.
    (*limits)[5] = 4;
    (*limits)[1] = 2;
    blueprint.Invariable().SetItem("instance_limit", Value::FromObject(limits));
    struct Case {
        int32_t level;
        std::optional<int32_t> limit;
    };
    // With limits 2 from level 1 and 4 from level 5, level 4 falls back to level 1 and gives 2,
    // and level 9 falls back to 5 and gives 4. Levels 0 and -1 lie below the lowest entry, so they
    // have no limit.
    const Case cases[] = {
        {0, std::nullopt}, {-1, std::nullopt}, {1, 2}, {3, 2}, {4, 2}, {5, 4}, {9, 4},
        {INT32_MAX, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(blueprint.GetInstanceLimitByLevel(c.level), c.limit) << c.level;
    (*limits)[0] = 1;
    // The entry for level 0 was added after the table was stored, so the blueprint must read the
    // shared map and not a copy.
    EXPECT_EQ(blueprint.GetInstanceLimitByLevel(0), 1);
    // Still below the lowest entry, which is now 0.
    EXPECT_EQ(blueprint.GetInstanceLimitByLevel(-1), std::nullopt);
}

TEST(BlueprintTest, TextFormNamesKindAndName) {
    struct Case {
        // An empty optional leaves the property out of the table, while an empty Value is stored
        // as null. For the name, both lead to the plain text "Blueprint".
        std::optional<Value> type;
        std::optional<Value> name;
        const char* text;
    };
    const Case cases[] = {
        {Value(static_cast<int32_t>(EntityType::BUILDING)), Value("House"),
         "BUILDING blueprint: House"},
        {Value(static_cast<int32_t>(EntityType::RESIDENT)), Value("Ann"),
         "RESIDENT blueprint: Ann"},
        {std::nullopt, Value("House"), "Blueprint"},
        {Value(static_cast<int32_t>(EntityType::BUILDING)), std::nullopt, "Blueprint"},
        {Value(static_cast<int32_t>(EntityType::BUILDING)), Value(), "Blueprint"},
    };
    for (const Case& c : cases) {
        // A new blueprint for each row, so a type or name from an earlier row cannot fill in for
        // one left out.
        Blueprint blueprint;
        if (c.type) blueprint.Invariable().SetItem("type", *c.type);
        if (c.name) blueprint.Invariable().SetItem("name", *c.name);
        EXPECT_EQ(blueprint.ToString(), c.text);
    }
}

}  // namespace
}  // namespace town
