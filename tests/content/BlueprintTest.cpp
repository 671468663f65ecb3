// Blueprint property tables and the checked read of typed objects among them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "content/Blueprint.h"
#include "foundation/Exception.h"

namespace town {
namespace {

struct Box {
    int size = 0;
};
struct OtherBox {};

TEST(BlueprintTest, InvariableWritesTheSharedTable) {
    Blueprint blueprint;
    EXPECT_FALSE(blueprint.Disabled);
    EXPECT_EQ(blueprint.InvariableProperties()->Count(), 0u);
    blueprint.Invariable().SetItem("did", 7);
    DictPtr table = blueprint.InvariableProperties();
    EXPECT_EQ(table, blueprint.InvariableProperties());  // the table itself, not a copy
    EXPECT_EQ(table->Get("did"), Value(7));
    table->Set("name", "hut");
    EXPECT_EQ(blueprint.Invariable().Item("name"), Value("hut"));
    EXPECT_EQ(blueprint.vproperties->Count(), 0u);
}

TEST(BlueprintTest, TypedObjectsAreCheckedOnRead) {
    Blueprint blueprint;
    auto box = std::make_shared<Box>();
    blueprint.Invariable().SetItem("box", Value::FromObject(box));
    blueprint.Invariable().SetItem("none", Value());
    blueprint.Invariable().SetItem("number", 3);
    blueprint.Invariable().SetItem("other", Value::FromObject(std::make_shared<OtherBox>()));

    EXPECT_EQ(blueprint.InvariableObject<Box>("box"), box);
    EXPECT_EQ(blueprint.InvariableObject<Box>("none"), nullptr);
    struct Case {
        const char* property;
        std::function<void()> read;
    };
    const Case failures[] = {
        {"number", [&] { blueprint.InvariableObject<Box>("number"); }},
        {"other", [&] { blueprint.InvariableObject<Box>("other"); }},
        {"box", [&] { blueprint.InvariableObject<OtherBox>("box"); }},
    };
    for (const Case& c : failures) EXPECT_THROW(c.read(), InvalidCastException) << c.property;
    EXPECT_THROW(blueprint.InvariableObject<Box>("absent"), KeyNotFoundException);
}

}  // namespace
}  // namespace town
