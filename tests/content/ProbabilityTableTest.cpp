// Probability tables as ranges and draws, and generator maps from their JSON form.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "content/ProbabilityDictionary.h"
#include "content/ProbabilityTable.h"
#include "foundation/ConstantGenerator.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/UniformGenerator.h"
#include "platform/services/Random.h"

namespace town {
namespace {

// Random(kTopSeed).NextFloat() is the largest float below 1, the top of every draw; the first
// draws of kZeroSeed and kHalfSeed are exactly 0 and 0.5.
constexpr uint64_t kTopSeed = 8280086;
constexpr uint64_t kZeroSeed = 15115159;
constexpr uint64_t kHalfSeed = 1144774;

DictPtr DictOf(const char* json) { return Json::Parse(json).AsDictionary(); }

ProbabilityTable TableOf(const char* json) { return ProbabilityTable(DictOf(json)); }

// Walks the table in iteration order and compares it with the expected list by position, so the
// order of the adds is tested along with the bounds.
void ExpectRanges(const ProbabilityTable& t,
                  std::vector<std::tuple<std::string, double, double>> expected) {
    // The sizes must match before the loop, since expected[i] is not bounds-checked. A failed
    // ASSERT leaves this helper only; the calling test carries on.
    ASSERT_EQ(t.GetEnumerator().size(), expected.size());
    size_t i = 0;
    for (const auto& [name, entry] : t) {
        EXPECT_EQ(name, std::get<0>(expected[i]));
        EXPECT_NEAR(entry.rangeStart, std::get<1>(expected[i]), 1e-12) << name;
        EXPECT_NEAR(entry.rangeEnd, std::get<2>(expected[i]), 1e-12) << name;
        ++i;
    }
}

TEST(ProbabilityTableTest, RangesFollowTheAdds) {
    ProbabilityTable t = TableOf(R"({"10": 0.5, "20": 0.25})");
    EXPECT_DOUBLE_EQ(t.TotalRange(), 0.75);
    ExpectRanges(t, {{"10", 0.0, 0.5}, {"20", 0.5, 0.75}});
    // The sum is 10 * 0.5 + 20 * 0.25 = 10. It is not divided by the total of 0.75, which would
    // give about 13.3.
    EXPECT_EQ(t.GetExpectedValue(), "10");
    EXPECT_EQ(t.GetLowestValue(), "10");
    EXPECT_EQ(t.ToString(), "[ProbabilityTable (\n p:0.5, v:10\n p:0.25, v:20)]");
    EXPECT_EQ(t.GetEnumerator().begin()->second.ToString(), "[Entry event(10), range:[0,0.5) ]");
    EXPECT_EQ(t.ProbabilityOfEvent("30"), 0.0);

    // The second Add goes to a copy, because the Normalize check below needs t with its first
    // weights.
    ProbabilityTable more = t;
    // Adding a name that is already there widens its range in place and moves the later ones up:
    // "10" grows to 0.5 + 0.25 = 0.75, and "20" now starts at 0.75 with its width of 0.25
    // unchanged.
    more.Add("10", 0.25);
    ExpectRanges(more, {{"10", 0.0, 0.75}, {"20", 0.75, 1.0}});
    EXPECT_DOUBLE_EQ(more.TotalRange(), 1.0);

    t.Normalize();
    ExpectRanges(t, {{"10", 0.0, 2.0 / 3.0}, {"20", 2.0 / 3.0, 1.0}});
    EXPECT_EQ(t.TotalRange(), 1.0);
}

TEST(ProbabilityTableTest, ZeroTotalsNormaliseToEmptyRanges) {
    ProbabilityTable zeros = TableOf(R"({"1": 0, "2": 0})");
    // With a total of 0 there is nothing to divide by, so the ranges have to stay at [0, 0) rather
    // than turn into NaN.
    zeros.Normalize();
    ExpectRanges(zeros, {{"1", 0.0, 0.0}, {"2", 0.0, 0.0}});
    EXPECT_EQ(zeros.TotalRange(), 0.0);

    ProbabilityTable t = TableOf(R"({"1": 0, "2": 0.5})");
    // The predicate keeps only the entry of weight 0, so the normalising that the true argument
    // asks for meets a zero total as well.
    ProbabilityTablePtr kept = t.Where([](const std::string& n) { return n == "1"; }, true);
    ExpectRanges(*kept, {{"1", 0.0, 0.0}});
    EXPECT_EQ(kept->TotalRange(), 0.0);
    EXPECT_FALSE(std::isnan(kept->ProbabilityOfEvent("1")));

    platform::Random::Shared().Seed(3);
    // An empty range [0, 0) contains no number, not even a draw of 0, so each draw finds nothing.
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(zeros.GetResult(), std::nullopt);
        EXPECT_EQ(kept->GetResult(), std::nullopt);
    }
}

TEST(ProbabilityTableTest, WhereKeepsPassingEntries) {
    ProbabilityTable t = TableOf(R"({"10": 0.5, "20": 0.25})");
    auto only10 = [](const std::string& n) { return n == "10"; };
    // The second argument says whether the result is normalised: with true the kept width of 0.5
    // is stretched to 1, with false it stays 0.5.
    ExpectRanges(*t.Where(only10, true), {{"10", 0.0, 1.0}});
    ExpectRanges(*t.Where(only10, false), {{"10", 0.0, 0.5}});
    // The kept entry is laid out again from 0. It does not stay at its old place, [0.5, 0.75).
    ExpectRanges(*t.Where([](const std::string& n) { return n == "20"; }, false),
                 {{"20", 0.0, 0.25}});
}

TEST(ProbabilityTableTest, DrawsLandInTheirRanges) {
    ProbabilityTable t = TableOf(R"({"10": 0.5, "20": 0.25})");
    platform::Random::Shared().Seed(77);
    std::map<std::string, int> counts;
    const int draws = 20000;
    // The table covers 0.75 of the unit interval, so about a quarter of the draws return nullopt,
    // counted here as "null".
    for (int i = 0; i < draws; ++i) ++counts[t.GetResult().value_or("null")];
    // The margin is 400 draws, while the standard deviation is about 71 for this count and 61 for
    // the other two.
    EXPECT_NEAR(counts["10"], draws * 0.5, draws * 0.02);
    EXPECT_NEAR(counts["20"], draws * 0.25, draws * 0.02);
    EXPECT_NEAR(counts["null"], draws * 0.25, draws * 0.02);
}

// The top draw still hits a full table, and a draw on an entry's lower bound belongs to that
// entry, the first one's 0 included.
TEST(ProbabilityTableTest, DrawsOnTheEdgesOfTheRanges) {
    // These guard the seed constants: if the generator produced other first draws, the cases below
    // would no longer reach the edges they are meant for.
    ASSERT_EQ(platform::Random(kTopSeed).NextFloat(), 1.0f - 0x1.0p-24f);
    ASSERT_EQ(platform::Random(kZeroSeed).NextFloat(), 0.0f);
    ASSERT_EQ(platform::Random(kHalfSeed).NextFloat(), 0.5f);
    struct Case {
        const char* table;
        bool normalize;
        uint64_t seed;
        const char* expected;
    };
    // The three-entry table has weights that binary fractions cannot hold exactly, so its upper
    // end must still cover the top draw after normalising. In the table with a weight of 0, "2"
    // has the empty range [1, 1), and the top draw belongs to "1".
    const Case cases[] = {
        {R"({"4": 7})", true, kTopSeed, "4"},
        {R"({"1": 0.5, "2": 0.5})", false, kTopSeed, "2"},
        {R"({"1": 0.1, "2": 0.2, "3": 0.3})", true, kTopSeed, "3"},
        {R"({"1": 1, "2": 0})", true, kTopSeed, "1"},
        {R"({"1": 0.5, "2": 0.5})", false, kZeroSeed, "1"},
        {R"({"1": 0.5, "2": 0.5})", false, kHalfSeed, "2"},
    };
    for (const Case& c : cases) {
        ProbabilityTable t = TableOf(c.table);
        if (c.normalize) t.Normalize();
        // The shared generator is replaced for each case, after the table is built, so that
        // GetResult gets the first draw of the seed.
        platform::Random::Shared() = platform::Random(c.seed);
        EXPECT_EQ(t.GetResult(), c.expected) << c.table << " seed " << c.seed;
    }
    // Below a total of 1 the top draw finds nothing.
    ProbabilityTable partial = TableOf(R"({"1": 0.5})");
    platform::Random::Shared() = platform::Random(kTopSeed);
    // The only range is [0, 0.5), and the draw just below 1 lies outside it.
    EXPECT_EQ(partial.GetResult(), std::nullopt);
}

TEST(ProbabilityTableTest, ExpectedAndLowestValues) {
    EXPECT_EQ(ProbabilityTable().GetLowestValue(), "0");
    EXPECT_EQ(ProbabilityTable().GetExpectedValue(), "0");
    EXPECT_EQ(TableOf(R"({"-3": 0.5, "8": 0.5})").GetLowestValue(), "0");
    EXPECT_EQ(TableOf(R"({"2.5": 1, "8": 1})").GetLowestValue(), "2.5");
    // Weights count as given, even above a total of 1: 2.5 * 1 + 8 * 1 = 10.5.
    EXPECT_EQ(TableOf(R"({"2.5": 1, "8": 1})").GetExpectedValue(), "10.5");
    // Names are plain text that the expected value has to read as numbers, which "abc" is not.
    EXPECT_THROW(TableOf(R"({"abc": 1})").GetExpectedValue(), FormatException);
}

TEST(ProbabilityDictionaryTest, ValuesChooseTheGenerator) {
    GeneratorMapPtr map = ProbabilityDictionary::FromJSONDict(
        DictOf(R"({"3": 100, "5": {"10": 0.5, "20": 0.5}, "2": [1, 2, 3], "4": "7"})"));
    ASSERT_EQ(map->size(), 4u);
    std::vector<int32_t> order;
    for (const auto& [did, g] : *map) order.push_back(did);
    // The map keeps the order of the JSON text; sorted by did it would be 2, 3, 4, 5.
    EXPECT_EQ(order, (std::vector<int32_t>{3, 5, 2, 4}));
    // The kind of JSON value picks the class: a number gives a constant, an object a probability
    // table and a list a uniform choice.
    EXPECT_NE(dynamic_cast<ConstantGenerator*>(map->at(3).get()), nullptr);
    EXPECT_NE(dynamic_cast<ProbabilityTable*>(map->at(5).get()), nullptr);
    EXPECT_NE(dynamic_cast<UniformGenerator*>(map->at(2).get()), nullptr);

    ExpectedValueMapPtr expected = ProbabilityDictionary::CalculateExpectedValues(map);
    EXPECT_EQ(expected->at(3), 100.0f);
    EXPECT_EQ(expected->at(5), 15.0f);
    // The mean of the list is (1 + 2 + 3) / 3 = 2.
    EXPECT_EQ(expected->at(2), 2.0f);

    EXPECT_THROW(ProbabilityDictionary::FromJSONDict(DictOf(R"({"x": 1})")), FormatException);
    EXPECT_THROW(ProbabilityDictionary::FromJSONDict(DictOf(R"({"1": null})")),
                 NullReferenceException);
    EXPECT_EQ(ProbabilityDictionary::GenerateAmounts(nullptr), nullptr);
    EXPECT_EQ(ProbabilityDictionary::CalculateExpectedValues(nullptr), nullptr);
}

TEST(ProbabilityDictionaryTest, GenerateAmounts) {
    platform::Random::Shared().Seed(11);
    GeneratorMapPtr map =
        ProbabilityDictionary::FromJSONDict(DictOf(R"({"3": 100, "5": {"10": 0.5}})"));
    int withFive = 0;
    const int rolls = 4000;
    for (int i = 0; i < rolls; ++i) {
        AmountMapPtr amounts = ProbabilityDictionary::GenerateAmounts(map);
        EXPECT_EQ(amounts->at(3), 100);
        // The table for 5 totals 0.5, so about half the rolls draw nothing. Such a roll leaves the
        // did out of the map; it does not store a 0.
        if (amounts->count(5)) {
            EXPECT_EQ(amounts->at(5), 10);
            ++withFive;
        }
    }
    // The margin is 160 around 2000, about five standard deviations.
    EXPECT_NEAR(withFive, rolls / 2, rolls * 0.04);

    // Amounts are whole numbers, so a fraction raises whether it is a constant or, as in the next
    // check, a name drawn from a table. That table totals 1, so the draw cannot miss.
    EXPECT_THROW(ProbabilityDictionary::GenerateAmounts(
                     ProbabilityDictionary::FromJSONDict(DictOf(R"({"1": 2.5})"))),
                 FormatException);
    EXPECT_THROW(ProbabilityDictionary::GenerateAmounts(
                     ProbabilityDictionary::FromJSONDict(DictOf(R"({"1": {"1.5": 1}})"))),
                 FormatException);
}

}  // namespace
}  // namespace town
