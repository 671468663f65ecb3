// Reading reward definitions: buckets, summaries, lowest values, joins and their texts.
#include <gtest/gtest.h>

#include "content/RewardDefinition.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "support/ScriptedRandom.h"

namespace town {
namespace {

// Turns short JSON texts into definitions and checks what parsing settles before a reward is
// rolled. Read feeds the parser, and AmountsOf copies the amounts out of a summary, so the summary
// must be known to be non-null first. Plain top-level keys end up in a single bucket of
// probability 1, while "cdf" lists buckets with their own probabilities, and the tests look at
// both through GeneratorBuckets. Where a bucket is spun, the next float is fixed just before the
// call that draws it.
RewardDefinitionPtr Read(const char* json) {
    return RewardDefinition::FromObject(Json::Parse(json));
}

AmountMap AmountsOf(const RewardPtr& reward) { return *reward->ResourceAmounts(); }

TEST(RewardDefinitionTest, ComputedSummariesTruncateExpectedValues) {
    struct Case {
        const char* json;
        AmountMap summary;
    };
    // Fractions are cut toward zero, not floored: [1, 2] averages 1.5 and gives 1, and [-1, -2]
    // averages -1.5 and gives -1, where a floor would give -2. The weighted form 10 x 0.5 + 25 x
    // 0.5 is 17.5 and gives 17.
    const Case cases[] = {
        {R"({"resources": {"3": 10}})", {{3, 10}}},
        {R"({"resources": {"3": [40, 50, 60], "5": 10}})", {{3, 50}, {5, 10}}},
        {R"({"resources": {"3": [1, 2]}})", {{3, 1}}},
        {R"({"resources": {"3": [-1, -2]}})", {{3, -1}}},
        {R"({"resources": {"3": {"10": 0.5, "25": 0.5}}})", {{3, 17}}},
    };
    for (const Case& c : cases) {
        RewardDefinitionPtr def = Read(c.json);
        // A fatal check, because AmountsOf dereferences the summary on the next line.
        ASSERT_NE(def->Summary(), nullptr) << c.json;
        EXPECT_EQ(AmountsOf(def->Summary()), c.summary) << c.json;
        EXPECT_EQ(def->GeneratorBuckets()->Count(), 1u);
        EXPECT_DOUBLE_EQ(def->GeneratorBuckets()->Table().TotalRange(), 1.0);
    }
}

TEST(RewardDefinitionTest, BucketSummaryKeys) {
    RewardDefinitionPtr computed =
        Read(R"({"resources": {"3": 5}, "thought_icon": "icon_gold", "random_land": true})");
    EXPECT_EQ(computed->Summary()->ThoughtIcon(), "icon_gold");
    EXPECT_TRUE(computed->Summary()->RandomLand());
    // The summary's recipe list is empty rather than null, so it can be dereferenced without a
    // check.
    EXPECT_TRUE(computed->Summary()->RecipeUnlocks()->empty());

    // A given summary wins over the computed one; a null summary means none.
    RewardDefinitionPtr given =
        Read(R"({"resources": {"3": 5}, "summary": {"resources": {"3": 99}, "recipes": [101]}})");
    // 99 can come only from the given summary; the computed one would hold 5.
    EXPECT_EQ(AmountsOf(given->Summary()), (AmountMap{{3, 99}}));
    EXPECT_EQ(*given->Summary()->RecipeUnlocks(), (IdList{101}));
    EXPECT_EQ(Read(R"({"resources": {"3": 5}, "summary": null})")->Summary(), nullptr);

    // Without resources nothing is computed.
    EXPECT_EQ(Read(R"({"recipes": {"101": 1}, "thought_icon": "x"})")->Summary(), nullptr);
    EXPECT_EQ(Read("{}")->Summary(), nullptr);
}

TEST(RewardDefinitionTest, CdfDefinitions) {
    RewardDefinitionPtr def = Read(R"({"summary": {"resources": {"3": 50}},
        "cdf": [{"p": 0.7, "value": {"resources": {"3": 50}}},
                {"p": 0.3, "value": {"resources": {"3": 50}, "recipes": {"101": 1}}}]})");
    EXPECT_EQ(AmountsOf(def->Summary()), (AmountMap{{3, 50}}));
    std::vector<RewardDefinition::GeneratorBucketPtr> buckets =
        def->GeneratorBuckets()->ValuesClone();
    // Fatal, since the lines below index both buckets.
    ASSERT_EQ(buckets.size(), 2u);
    // A bucket without a "recipes" key keeps a null generator map, not an empty one, so code that
    // walks a bucket has to test the pointer first.
    EXPECT_EQ(buckets[0]->recipesGenerator, nullptr);
    ASSERT_NE(buckets[1]->recipesGenerator, nullptr);
    EXPECT_EQ(buckets[1]->recipesGenerator->count(101), 1u);
    EXPECT_DOUBLE_EQ(def->GeneratorBuckets()->Table().ProbabilityOfEvent(
                         RewardDefinition::Buckets::KeyOf(buckets[1])),
                     0.3);

    // With "cdf" no other top-level key is read, and a missing summary is none.
    RewardDefinitionPtr bare =
        Read(R"({"resources": {"3": 1}, "cdf": [{"p": 0.5, "value": {"resources": {"3": 10}}}]})");
    EXPECT_EQ(bare->Summary(), nullptr);
    EXPECT_EQ(bare->GeneratorBuckets()->Count(), 1u);
    // ToDict writes the summary's amounts, not the buckets': without a summary the object is empty
    // although the bucket holds 10.
    EXPECT_EQ(Json::Write(Value(bare->ToDict())), R"({"resources":{}})");
    EXPECT_EQ(Json::Write(Value(def->ToDict())), R"({"resources":{"3":50}})");
}

TEST(RewardDefinitionTest, LowestResourceValue) {
    RewardDefinitionPtr single = Read(R"({"resources": {"3": 10}})");
    EXPECT_EQ(single->LowestResourceValue(3), 10);
    EXPECT_EQ(single->LowestResourceValue(5), 0);

    // The minimum is taken across the buckets that mention the resource: 12 wins over the [20, 31]
    // and 40 buckets. The bucket with just resource 5 doesn't count as 0 for resource 3, or the
    // answer would be 0.
    RewardDefinitionPtr several = Read(R"({"cdf": [
        {"p": 0.2, "value": {"resources": {"3": [20, 31]}}},
        {"p": 0.2, "value": {"resources": {"5": 1}}},
        {"p": 0.2, "value": {"resources": {"3": 12}}},
        {"p": 0.4, "value": {"resources": {"3": 40, "7": -4}}}]})");
    EXPECT_EQ(several->LowestResourceValue(3), 12);
    // The sole value for 7 is -4, yet the result is 0, the same as for a resource that is absent.
    EXPECT_EQ(several->LowestResourceValue(7), 0);
}

TEST(RewardDefinitionTest, MalformedObjectsFail) {
    EXPECT_EQ(RewardDefinition::FromObject(Value()), nullptr);
    EXPECT_EQ(RewardDefinition::FromDict(nullptr), nullptr);
    const char* casts[] = {
        R"("text")",
        R"({"resources": {"3": 1}, "summary": 5})",
        R"({"cdf": [7]})",
        R"({"cdf": [{"p": 1, "value": [1]}]})",
    };
    for (const char* json : casts) EXPECT_THROW(Read(json), InvalidCastException) << json;
    EXPECT_THROW(Read(R"({"resources": {"x": 1}})"), FormatException);

    // An empty option list has no expected value.
    EXPECT_THROW(Read(R"({"resources": {"3": []}})"), ArgumentException);
    // The null summary skips the expected value, so parsing succeeds and the same failure appears
    // later, when the lowest value is asked for.
    RewardDefinitionPtr empty = Read(R"({"summary": null, "resources": {"3": []}})");
    EXPECT_THROW(empty->LowestResourceValue(3), ArgumentException);
}

TEST(RewardDefinitionTest, JoinKeepsProbabilitiesUntilNormalized) {
    RewardDefinitionPtr a = Read(R"({"resources": {"3": 1}})");
    RewardDefinitionPtr b = Read(R"({"resources": {"3": 2}})");
    RewardDefinitionPtr joined = a->Join(*b);
    EXPECT_EQ(joined->Summary(), nullptr);
    // Join puts the buckets side by side without rescaling, so the range is 1 + 1 = 2.
    EXPECT_DOUBLE_EQ(joined->GeneratorBuckets()->Table().TotalRange(), 2.0);
    RewardDefinition::GeneratorBucketPtr first = a->GeneratorBuckets()->ValuesClone()[0];
    RewardDefinition::GeneratorBucketPtr second = b->GeneratorBuckets()->ValuesClone()[0];

    // With a range of 2 the first bucket covers 0 to 1, so even a draw above 0.9 lands in it.
    // After Normalize each bucket covers half: a draw just above 0.5 takes the second and one just
    // below takes the first. Spin returns the operands' own bucket objects, hence the pointer
    // comparison.
    test::ScriptedRandom::NextFloatIn(0.9f, 1.0f);
    EXPECT_EQ(joined->GeneratorBuckets()->Spin(), first);
    joined->Normalize();
    test::ScriptedRandom::NextFloatIn(0.5f, 0.6f);
    EXPECT_EQ(joined->GeneratorBuckets()->Spin(), second);
    test::ScriptedRandom::NextFloatIn(0.4f, 0.5f);
    EXPECT_EQ(joined->GeneratorBuckets()->Spin(), first);
}

TEST(RewardDefinitionTest, Texts) {
    RewardDefinitionPtr def = Read(R"({"resources": {"3": 10, "5": [1, 2]}, "movies": {"9": 1}})");
    RewardDefinition::GeneratorBucketPtr bucket = def->GeneratorBuckets()->ValuesClone()[0];
    // Entries follow each other without a separator, resources before movies. The text of the [1,
    // 2] generator is asked from the generator itself, so this test doesn't depend on its format.
    const std::string bucketText = "[GeneratorBucket (3: [ConstantGenerator 10]5: " +
                                   bucket->resourcesGenerator->at(5)->ToString() +
                                   "9: [ConstantGenerator 1])]";
    EXPECT_EQ(bucket->ToString(), bucketText);
    EXPECT_EQ(def->ToString(),
              "[RewardDefinition (summary=Reward\nbuckets=CDF:[totalRange=1\n "
              "{ p: 1, v: " +
                  bucketText + " }\n ])]");
}

}  // namespace
}  // namespace town
