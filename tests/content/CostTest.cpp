// Costs: their amount-object form, sums and differences, and proration by fraction and by time.
#include <gtest/gtest.h>

#include <limits>

#include "content/AmountDictionary.h"
#include "content/Cost.h"
#include "content/Resource.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "support/FakeClock.h"

namespace town {
namespace {

// Parses costs from JSON text, combines or prorates them, and compares single amounts or the whole
// cost written back as JSON. CostOf and JsonOf are the two ends of that path, and since JsonOf
// gives plain text, a comparison covers the order of entries as well as their amounts. The
// operators and the static Prorate return new costs, while the member Prorate changes its own
// object. The clock-based form needs the fake time set before it is called.
CostPtr CostOf(const char* json) { return Cost::FromDict(Json::Parse(json).AsDictionary()); }
std::string JsonOf(const CostPtr& cost) { return Json::Write(Value(cost->ToDict())); }

TEST(CostTest, ReadsAndWritesTheAmountObject) {
    CostPtr empty = CostOf("{}");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->ResourceAmounts()->empty());
    EXPECT_EQ(empty->GetOnlyCostKey(), -1);

    // Entries keep their input order, so the first key, 3, is the one returned although -5 is
    // smaller. The text "1" is read as a number and written back as 1.
    CostPtr cost = CostOf(R"({"3": 10, "2": "1", "-5": 2})");
    EXPECT_EQ(cost->GetOnlyCostKey(), 3);
    EXPECT_EQ(JsonOf(cost), R"({"3":10,"2":1,"-5":2})");

    // A null dictionary or null value gives a null cost, which differs from "{}", a real cost with
    // no entries. A value of another kind throws.
    EXPECT_EQ(Cost::FromDict(nullptr), nullptr);
    EXPECT_EQ(Cost::FromObject(Value()), nullptr);
    EXPECT_THROW(Cost::FromObject(Value(3)), InvalidCastException);
    EXPECT_EQ(Cost::FromObject(Json::Parse(R"({"4": 1})"))->GetOnlyCostKey(), 4);
}

TEST(CostTest, BadKeysFailTheWholeRead) {
    // The valid entry for 3 comes first, yet no partial cost is returned once "x" fails to
    // convert.
    EXPECT_THROW(CostOf(R"({"3": 10, "x": 1})"), FormatException);
    EXPECT_THROW(CostOf(R"({"3.5": 10})"), FormatException);
    EXPECT_THROW(CostOf(R"({"3": "ten"})"), FormatException);
    // The map reader throws on null, whereas Cost::FromDict answers null with null.
    EXPECT_THROW(AmountDictionary::FromJSONDict(nullptr), NullReferenceException);
}

TEST(CostTest, MapsAreSharedOrCopiedAsTheConstructorSays) {
    auto map = std::make_shared<AmountMap>();
    // Built from a map pointer, the cost shares that map, so the 5 written afterwards shows
    // through it.
    Cost kept(map);
    (*map)[3] = 5;
    EXPECT_EQ(kept.ResourceAmounts()->at(3), 5);
    // The live map is handed out.
    (*kept.ResourceAmounts())[2] = 1;
    EXPECT_EQ(map->size(), 2u);

    // The copy constructor gives the copy a map of its own; writing 99 there leaves the 5 in kept.
    Cost copy(kept);
    (*copy.ResourceAmounts())[3] = 99;
    EXPECT_EQ(kept.ResourceAmounts()->at(3), 5);
}

TEST(CostTest, SumsAndDifferencesKeepEveryEntry) {
    // A key found on one side counts as 0 on the other, so 2 becomes 0 - 4 = -4.
    EXPECT_EQ(JsonOf(CostOf(R"({"3": 10})") - CostOf(R"({"2": 4})")), R"({"3":10,"2":-4})");
    // An amount that cancels to 0 keeps its entry; code that walks the result still meets key 3.
    EXPECT_EQ(JsonOf(CostOf(R"({"3": 10})") + CostOf(R"({"3": -10})")), R"({"3":0})");
    // Keys of the left cost come first in their order, then those found just on the right: 5, 3,
    // then 2.
    EXPECT_EQ(JsonOf(CostOf(R"({"5": 1, "3": 2})") + CostOf(R"({"2": 4, "3": 1})")),
              R"({"5":1,"3":3,"2":4})");

    CostPtr a = CostOf(R"({"3": 10})");
    CostPtr sum = a + CostOf(R"({"3": 1})");
    EXPECT_EQ(a->ResourceAmounts()->at(3), 10);
    EXPECT_EQ(sum->ResourceAmounts()->at(3), 11);

    EXPECT_THROW(a + CostPtr{}, NullReferenceException);
    EXPECT_THROW(CostPtr{} - a, NullReferenceException);
}

TEST(CostTest, SumsHoldAtTheInt32Limits) {
    const int32_t max = std::numeric_limits<int32_t>::max();
    const int32_t min = std::numeric_limits<int32_t>::min();
    auto one = [](int32_t amount) {
        auto map = std::make_shared<AmountMap>();
        (*map)[3] = amount;
        return std::make_shared<Cost>(map);
    };
    // Results stop at the int32 limits and do not wrap: max + 1 stays max, where wrapping would
    // give min.
    EXPECT_EQ((one(max) + one(1))->ResourceAmounts()->at(3), max);
    EXPECT_EQ((one(min) - one(1))->ResourceAmounts()->at(3), min);
    // 0 - min is 2147483648, one more than an int32 can hold, so it ends at max. Negating the
    // right side first and then adding would already overflow on min.
    EXPECT_EQ((one(0) - one(min))->ResourceAmounts()->at(3), max);
    // -5 - 2147483647 is -2147483652, four below the lowest int32, so it ends at min.
    EXPECT_EQ((one(-5) - one(max))->ResourceAmounts()->at(3), min);
}

TEST(CostTest, ResourceProrateRoundsUpWithinBounds) {
    struct Case {
        int32_t amount;
        float fraction;
        int32_t expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The fraction is held to 0..1, NaN counts as 0, and the product is rounded up: 7 * 0.5 = 3.5
    // gives 4 and -3.5 gives -3. The limits at 1.0 must come back exact, though a float cannot
    // hold 2147483647.
    const Case cases[] = {
        {7, 0.5f, 4},
        {7, 0.0001f, 1},
        {7, -1.0f, 0},
        {7, 3.0f, 7},
        {10, 0.01f, 1},
        {7, 0.0f, 0},
        {7, nan, 0},
        {-7, 0.5f, -3},
        {std::numeric_limits<int32_t>::max(), 1.0f, std::numeric_limits<int32_t>::max()},
        {std::numeric_limits<int32_t>::min(), 1.0f, std::numeric_limits<int32_t>::min()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Resource::Prorate(c.amount, c.fraction), c.expected)
            << c.amount << " " << c.fraction;
}

TEST(CostTest, ProrateByFractionCopiesOrChangesInPlace) {
    CostPtr full = CostOf(R"({"2": 7, "3": 100})");
    EXPECT_EQ(JsonOf(Cost::Prorate(full, 0.5f)), R"({"2":4,"3":50})");
    EXPECT_EQ(JsonOf(full), R"({"2":7,"3":100})");
    // The member form overwrites the amounts of full, so it runs after the check that the static
    // form left them alone. 7 * 0.0001 and 100 * 0.0001 both round up to 1.
    full->Prorate(0.0001f);
    EXPECT_EQ(JsonOf(full), R"({"2":1,"3":1})");
    EXPECT_THROW(Cost::Prorate(CostPtr{}, 0.5f), NullReferenceException);
}

TEST(CostTest, ProrateByStartEndAndCurrent) {
    struct Case {
        uint64_t start, end, current;
        int32_t expected;
    };
    // The share is the time left over the span: (200 - 150) / 100 is half of 7, rounded up to 4.
    // Before the start it is capped at everything. Past the end nothing is left, although 200 -
    // 250 in uint64_t would wrap to a huge number.
    const Case cases[] = {
        {100, 200, 150, 4},  // halves, rounding up
        {100, 200, 250, 0},
        {100, 200, 200, 0},
        {100, 200, 50, 7},
        // No span: nothing once the end is reached, else everything.
        {200, 200, 150, 7},
        {200, 200, 200, 0},
        {200, 200, 300, 0},
    };
    CostPtr full = CostOf(R"({"2": 7})");
    for (const Case& c : cases) {
        CostPtr prorated = Cost::Prorate(full, c.start, c.end, c.current);
        EXPECT_EQ(prorated->ResourceAmounts()->at(2), c.expected) << c.start << " " << c.current;
    }
    EXPECT_EQ(full->ResourceAmounts()->at(2), 7);
}

class CostTimeTest : public test::FakeClockTest {};

TEST_F(CostTimeTest, ProrateByEndAndTotalReadsTheEpochClock) {
    FakeTime().SetUnixSeconds(1'000'000);
    struct Case {
        uint64_t end, total;
        int32_t expected;
    };
    // With the clock at 1,000,000, an end 50 seconds ahead out of a total of 100 leaves 50, and
    // one 500 ahead is capped at 100. A total of 0 gives everything while the end is ahead and
    // nothing once it is reached.
    const Case cases[] = {
        {1'000'050, 100, 50}, {1'000'100, 100, 100}, {1'000'500, 100, 100}, {1'000'000, 100, 0},
        {999'000, 100, 0},    {1'000'010, 0, 100},   {1'000'000, 0, 0},     {999'999, 0, 0},
    };
    CostPtr full = CostOf(R"({"3": 100})");
    for (const Case& c : cases) {
        EXPECT_EQ(Cost::Prorate(full, c.end, c.total)->ResourceAmounts()->at(3), c.expected)
            << c.end << " " << c.total;
    }
    // This form changes full itself, 25 / 100 of 100 giving 25, so it must follow the loop that
    // relies on full holding 100.
    full->Prorate(uint64_t{1'000'025}, uint64_t{100});
    EXPECT_EQ(full->ResourceAmounts()->at(3), 25);

    Cost::CostAtTime atTime = [full](uint64_t) { return full; };
    EXPECT_EQ(atTime(0), full);
}

TEST(AmountDictionaryTest, PositionObjects) {
    PositionMapPtr positions =
        AmountDictionary::FromJSONDictVector2(Json::Parse(R"({"12": {"x": 3.5}})").AsDictionary());
    ASSERT_EQ(positions->size(), 1u);
    EXPECT_EQ(positions->at(12).x, 3.5f);
    EXPECT_EQ(positions->at(12).y, 0.0f);
    // Both coordinates are written even though the input had just x; the missing y was read as 0.
    DictPtr written = AmountDictionary::ToJSONDict(*positions);
    DictPtr xy = written->Get("12").AsDictionary();
    EXPECT_EQ(xy->Keys(), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(xy->Get("x").NumberAsDouble(), 3.5);
    EXPECT_EQ(xy->Get("y").NumberAsDouble(), 0.0);
    // The first position is valid, but the key "y" is not a whole number, so the read fails as a
    // whole.
    EXPECT_THROW(AmountDictionary::FromJSONDictVector2(
                     Json::Parse(R"({"1": {"x": 1}, "y": {"x": 2}})").AsDictionary()),
                 FormatException);
}

}  // namespace
}  // namespace town
