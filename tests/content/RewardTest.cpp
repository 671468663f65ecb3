// Rewards: the reward object both ways, building labels, sums and trigger data.
#include <gtest/gtest.h>

#include <set>

#include "content/Reward.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "platform/services/Random.h"

namespace town {
namespace {

// Builds most rewards from JSON text and checks them through their accessors or by writing them
// back as text, so that reading and writing are tested against each other. Comparing whole JSON
// strings also pins the order of keys and the form of ids and numbers. Several tests are about
// sharing: the constructor keeps the containers it is handed, whereas a sum of two rewards leaves
// its operands unchanged. Building labels stay the same once handed out, which is why some tests
// ask for them before writing or adding rewards.
RewardPtr RewardOf(const char* json) { return Reward::FromDict(Json::Parse(json).AsDictionary()); }
std::string JsonOf(const Value& v) { return Json::Write(v); }

TEST(RewardTest, EmptyObjectGivesAnEmptyReward) {
    RewardPtr r = RewardOf("{}");
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->ResourceAmounts()->empty());
    EXPECT_TRUE(r->BuildingAmounts()->empty());
    EXPECT_TRUE(r->BuildingPositions()->empty());
    // Absent parts come back as empty lists, not null, so callers can dereference them directly.
    for (const IdListPtr& list : {r->RecipeUnlocks(), r->MovieUnlocks(), r->CostumeUnlocks(),
                                  r->ClearedLands(), r->BuildingUnlocks()})
        EXPECT_TRUE(list->empty());
    EXPECT_EQ(r->ThoughtIcon(), std::nullopt);
    EXPECT_FALSE(r->RandomLand());
    EXPECT_EQ(r->BuildingLabels()->Count(), 0u);

    // No object at all gives null, unlike "{}", which gives an empty reward. Text in place of an
    // object is an error.
    EXPECT_EQ(Reward::FromDict(nullptr), nullptr);
    EXPECT_EQ(Reward::FromObject(Value()), nullptr);
    EXPECT_THROW(Reward::FromObject(Value("x")), InvalidCastException);
    EXPECT_EQ(Reward::RewardToDict(nullptr), nullptr);
}

TEST(RewardTest, ToDictWritesEveryKeyInOrder) {
    // The keys are given in a different order from the one expected below, so output that merely
    // echoed the input would fail. Ids are given both as numbers and as text.
    RewardPtr r = RewardOf(R"({"random_land": true, "thought_icon": "icon_gold",
        "recipes": [101, "102"], "buildings": {"412": 1}, "resources": {"3": 25, "5": 10},
        "building_positions": {"412": {"x": 120, "y": -40}}, "movies": [7], "costumes": ["8"],
        "cleared_land": [9], "building_unlocks": [10]})");
    DictPtr out = r->ToDict();
    // "building_labels" is written although the input has no such key.
    EXPECT_EQ(out->Keys(),
              (std::vector<std::string>{"resources", "buildings", "building_positions", "recipes",
                                        "movies", "costumes", "cleared_land", "building_unlocks",
                                        "building_labels", "thought_icon", "random_land"}));
    EXPECT_EQ(JsonOf(out->Get("resources")), R"({"3":25,"5":10})");
    // Coordinates are written as floats, hence 120.0 for the 120 that was read.
    EXPECT_EQ(JsonOf(out->Get("building_positions")), R"({"412":{"x":120.0,"y":-40.0}})");
    // Ids are written as text whichever form they were read in.
    EXPECT_EQ(JsonOf(out->Get("recipes")), R"(["101","102"])");
    EXPECT_EQ(JsonOf(out->Get("costumes")), R"(["8"])");
    EXPECT_EQ(out->Get("thought_icon").AsString(), "icon_gold");
    EXPECT_TRUE(out->Get("random_land").AsBool());

    // Goes through real text and back, which shows that the written ids and coordinates can be
    // read again.
    RewardPtr back = Reward::FromDict(Json::Parse(Json::Write(Value(out))).AsDictionary());
    EXPECT_EQ(*back->RecipeUnlocks(), (IdList{101, 102}));
    EXPECT_EQ(*back->CostumeUnlocks(), (IdList{8}));
    EXPECT_EQ(back->BuildingPositions()->at(412).y, -40.0f);
    EXPECT_TRUE(back->RandomLand());

    DictPtr plain = RewardOf("{}")->ToDict();
    // A missing icon is written as a null value; the key isn't left out.
    EXPECT_TRUE(plain->Get("thought_icon").IsNull());
    EXPECT_FALSE(plain->Get("random_land").AsBool());
}

TEST(RewardTest, BadParts) {
    // A key or an id that isn't a number is a format error, while a number where a list belongs is
    // a cast error.
    EXPECT_THROW(RewardOf(R"({"resources": {"a": 1}})"), FormatException);
    EXPECT_THROW(RewardOf(R"({"recipes": ["x"]})"), FormatException);
    EXPECT_THROW(RewardOf(R"({"recipes": 5})"), InvalidCastException);
    // A null part reads as absent.
    EXPECT_TRUE(RewardOf(R"({"resources": null, "recipes": null})")->ResourceAmounts()->empty());
}

TEST(RewardTest, BuildingLabelsAreMadeOnceAndSurviveTheRoundTrip) {
    // Seeds the shared random source, so that whatever is drawn from it here repeats from run to
    // run.
    platform::Random::Shared().Seed(5);
    RewardPtr r = RewardOf(R"({"buildings": {"412": 2, "7": 0}})");
    DictPtr labels = r->BuildingLabels();
    // Each building gets a list with as many labels as its amount: two different ones for 412, and
    // an empty list for 7 with amount 0.
    EXPECT_EQ(labels->Keys(), (std::vector<std::string>{"412", "7"}));
    ListPtr list = labels->Get("412").AsList();
    ASSERT_EQ(list->Count(), 2u);
    EXPECT_EQ(list->Get(0).AsString().size(), 36u);
    EXPECT_NE(list->Get(0).AsString(), list->Get(1).AsString());
    EXPECT_EQ(labels->Get("7").AsList()->Count(), 0u);
    // The same dictionary object is returned again. If labels were made anew on each call, the
    // ones written out would not match those already handed to a caller.
    EXPECT_EQ(r->BuildingLabels(), labels);

    RewardPtr back = Reward::FromDict(Json::Parse(Json::Write(Value(r->ToDict()))).AsDictionary());
    EXPECT_EQ(JsonOf(Value(back->BuildingLabels())), JsonOf(Value(labels)));
}

TEST(RewardTest, SumMergesWithoutChangingItsOperands) {
    RewardPtr a = RewardOf(R"({"resources": {"3": 10}, "recipes": ["7"],
        "building_positions": {"1": {"x": 1, "y": 1}}, "thought_icon": "i"})");
    RewardPtr b = RewardOf(R"({"resources": {"3": 5, "2": 1}, "recipes": ["7", "8", "8"],
        "building_positions": {"1": {"x": 9}, "2": {"x": 2}}, "thought_icon": "i"})");
    RewardPtr sum = a + b;
    // Amounts are added, 10 + 5 = 15 for resource 3, and ids new to the left operand follow at the
    // end.
    EXPECT_EQ(JsonOf(Value(AmountDictionary::ToJSONDict(*sum->ResourceAmounts()))),
              R"({"3":15,"2":1})");
    // Unlocks merge without duplicates, both across the operands (7) and within one of them (8
    // twice).
    EXPECT_EQ(*sum->RecipeUnlocks(), (IdList{7, 8}));
    EXPECT_EQ(*a->RecipeUnlocks(), (IdList{7}));
    EXPECT_EQ(a->ResourceAmounts()->at(3), 10);
    // When both operands place the same building the left one wins: x stays 1, not 9.
    EXPECT_EQ(sum->BuildingPositions()->at(1).x, 1.0f);
    EXPECT_EQ(sum->BuildingPositions()->at(2).x, 2.0f);
    EXPECT_EQ(sum->ThoughtIcon(), "i");

    // The icon "i" survived above, where both operands had it, but is lost when the other has
    // none.
    EXPECT_EQ((a + RewardOf("{}"))->ThoughtIcon(), std::nullopt);
    // Adding null returns the other operand itself, not a copy, so changing the result would
    // change that operand too.
    EXPECT_EQ(a + RewardPtr{}, a);
    EXPECT_EQ(RewardPtr{} + b, b);
}

TEST(RewardTest, SumKeepsRandomLandFromEitherOperand) {
    struct Case {
        bool a, b, expected;
    };
    // Both mixed cases are listed, because a sum that looked at one operand alone would pass one
    // of them.
    for (const Case& c : {Case{false, false, false}, Case{true, false, true},
                          Case{false, true, true}, Case{true, true, true}}) {
        Reward ra(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, c.a,
                  std::nullopt);
        Reward rb(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, c.b,
                  std::nullopt);
        RewardPtr sum = std::make_shared<Reward>(ra) + std::make_shared<Reward>(rb);
        EXPECT_EQ(sum->RandomLand(), c.expected) << c.a << " " << c.b;
    }
}

TEST(RewardTest, SumMakesItsOwnLabels) {
    RewardPtr a = RewardOf(R"({"buildings": {"412": 1}})");
    RewardPtr b = RewardOf(R"({"buildings": {"412": 1}})");
    // Asks for the label before adding, so that the operand already has one which the sum could
    // have copied.
    std::string first = a->BuildingLabels()->Get("412").AsList()->Get(0).AsString();
    RewardPtr sum = a + b;
    ListPtr labels = sum->BuildingLabels()->Get("412").AsList();
    // Amounts 1 + 1 give two labels, sized by the merged count.
    ASSERT_EQ(labels->Count(), 2u);
    EXPECT_NE(labels->Get(0).AsString(), first);
}

TEST(RewardTest, AddDataToTriggerWritesTheFiveKeys) {
    RewardPtr r = RewardOf(R"({"resources": {"3": 4}, "buildings": {"412": 2, "9": 1},
        "recipes": [1], "movies": [55], "costumes": [2], "building_unlocks": [3]})");
    // The dictionary already holds a "recipes" key, which is replaced in its old position, while
    // the unrelated "other" stays.
    DictPtr data = Json::Parse(R"({"recipes": ["old"], "other": 1})").AsDictionary();
    r->AddDataToTrigger(data);
    // Movie 55 isn't written. Buildings appear as a list of dids without amounts, so 412 is named
    // once despite its amount of 2, whereas resources keep their amounts.
    EXPECT_EQ(JsonOf(Value(data)),
              R"({"recipes":["1"],"other":1,"resource_amounts":{"3":4},"costumes":["2"],)"
              R"("building_unlocks":["3"],"buildings":["412","9"]})");
}

TEST(RewardTest, ConstructorKeepsWhatItIsGiven) {
    auto recipes = std::make_shared<IdList>(IdList{1});
    auto amounts = std::make_shared<AmountMap>();
    Reward r(amounts, nullptr, nullptr, recipes, nullptr, nullptr, nullptr, nullptr, false, "x");
    // Changes made after construction show up in the reward, because it shares these containers.
    // Anyone who reuses a container for a second reward has to copy it first.
    recipes->push_back(2);
    (*amounts)[3] = 1;
    EXPECT_EQ(r.RecipeUnlocks()->size(), 2u);
    EXPECT_EQ(r.ResourceAmounts()->size(), 1u);
    // A null argument is replaced by an empty list, and the setter below treats null the same way.
    EXPECT_NE(r.MovieUnlocks(), nullptr);
    r.SetRecipeUnlocks(nullptr);
    EXPECT_TRUE(r.RecipeUnlocks()->empty());
}

}  // namespace
}  // namespace town
