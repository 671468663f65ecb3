// Weighted choices over integers and over shared objects.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "content/CdfDictionary.h"
#include "content/Cost.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "platform/services/Random.h"
#include "services/sync/KXSettings.h"
#include "support/LogCapture.h"
#include "support/StaticStateGuard.h"

namespace town {
namespace {

using IntCdf = CdfDictionary<int32_t>;
using CostCdf = CdfDictionary<CostPtr>;

// Builds weighted tables from JSON lists or by direct adds, then checks their weights, counts and
// draws. IntsOf parses the text and passes the list to FromList with ParseInt reading the values;
// ParseCost does the same job for shared Cost objects. The tests look weights up through Table()
// by the text key of a value, such as "7" for 7. Draws take their numbers from the shared Random,
// so tests that compare or count draws seed it first.
int32_t ParseInt(const Value& v) { return MVUtils::LoadIntObjectHelper(v); }
CostPtr ParseCost(const Value& v) { return Cost::FromObject(v); }

IntCdf::Ptr IntsOf(const char* json) {
    return IntCdf::FromList(Json::Parse(json).AsList(), ParseInt);
}

TEST(CdfDictionaryTest, RepeatedValuesAddUp) {
    // Both entries hold 7, so their weights merge under the one key "7": 0.3 + 0.2 = 0.5, with a
    // single value listed.
    IntCdf::Ptr cdf = IntsOf(R"([{"p": 0.3, "value": 7}, {"p": 0.2, "value": 7}])");
    EXPECT_EQ(cdf->Count(), 1u);
    EXPECT_EQ(cdf->ValuesClone(), (std::vector<int32_t>{7}));
    EXPECT_DOUBLE_EQ(cdf->Table().ProbabilityOfEvent("7"), 0.5);
    EXPECT_EQ(cdf->ToString(), "CDF:[totalRange=0.5\n { p: 0.5, v: 7 }\n ]");

    IntCdf negative;
    negative.Add(-5, 1.0);
    EXPECT_EQ(negative.Table().begin()->first, "-5");
}

TEST(CdfDictionaryTest, JoinDoublesAndNormalizeRestores) {
    IntCdf::Ptr cdf = IntsOf(R"([{"p": 0.25, "value": 1}, {"p": 0.5, "value": 2}])");
    // Joining a table to itself adds each weight to its twin, 0.25 + 0.25 and 0.5 + 0.5, in a new
    // table; the source still reads 0.25 afterwards.
    IntCdf::Ptr joined = cdf->Join(*cdf);
    EXPECT_DOUBLE_EQ(joined->Table().ProbabilityOfEvent("1"), 0.5);
    EXPECT_DOUBLE_EQ(joined->Table().ProbabilityOfEvent("2"), 1.0);
    EXPECT_DOUBLE_EQ(cdf->Table().ProbabilityOfEvent("1"), 0.25);
    // Normalize works in place, dividing by the total of 1.5: 0.5 / 1.5 is 1/3 and 1.0 / 1.5 is
    // 2/3.
    joined->Normalize();
    EXPECT_DOUBLE_EQ(joined->Table().ProbabilityOfEvent("1"), 1.0 / 3.0);
    EXPECT_DOUBLE_EQ(joined->Table().ProbabilityOfEvent("2"), 2.0 / 3.0);
}

// SpinWhere draws as Where (renormalised) narrowing after narrowing, then Spin, would: the same
// value for the same seed, an empty predicate narrowing nothing (so a table short of a full range
// still gives the default).
TEST(CdfDictionaryTest, SpinWhereDrawsAsTheNarrowedTablesWould) {
    test::StaticStateGuard guard;
    auto table = std::make_shared<CdfDictionary<int32_t>>();
    // The weights differ from id to id and total 0.01 * 465 = 4.65, so the full table is far from
    // a range of 1.
    for (int32_t id = 1; id <= 30; ++id) table->Add(id, 0.01 * id);
    using P = CdfDictionary<int32_t>::Predicate;
    const P odd = [](const int32_t& id) { return id % 2 == 1; };
    const P small = [](const int32_t& id) { return id < 20; };
    const P none = [](const int32_t&) { return false; };
    struct Case {
        const char* name;
        std::vector<P> stages;
    };
    // P() is an empty predicate that narrows nothing, while none rejects every id, so that case
    // must give the default of -1.
    const Case cases[] = {
        {"both", {odd, small}}, {"one", {P(), small}}, {"neither", {P(), P()}}, {"empty", {none}}};
    for (const Case& c : cases) {
        for (uint64_t seed = 1; seed <= 200; ++seed) {
            CdfDictionary<int32_t>::Ptr narrowed = table;
            for (const P& stage : c.stages)
                if (stage) narrowed = narrowed->Where(stage, true);
            // Seeding again before the second draw makes both start from the same random number;
            // otherwise they could differ for that reason alone.
            platform::Random::Shared().Seed(seed);
            const int32_t expected = narrowed->Spin(-1);
            platform::Random::Shared().Seed(seed);
            // The predicates are spelled out in braces, so the call is picked by the number of
            // stages. A case with a third stage would have it ignored here but applied to
            // narrowed.
            const int32_t drawn = c.stages.size() == 1
                                      ? table->SpinWhere(-1, {c.stages[0]})
                                      : table->SpinWhere(-1, {c.stages[0], c.stages[1]});
            ASSERT_EQ(drawn, expected) << c.name << " seed " << seed;
        }
    }
}

TEST(CdfDictionaryTest, SpinGivesTheDefaultWhenNothingIsDrawn) {
    IntCdf empty;
    EXPECT_EQ(empty.Spin(42), 42);
    EXPECT_EQ(empty.Spin(), 0);
    CostCdf none;
    EXPECT_EQ(none.Spin(), nullptr);

    platform::Random::Shared().Seed(9);
    IntCdf::Ptr cdf = IntsOf(R"([{"p": 0.25, "value": 1}, {"p": 0.75, "value": 2}])");
    std::map<int32_t, int> counts;
    // The weights total 1, so no draw falls through to -1. Value 1 is expected 8000 * 0.25 = 2000
    // times with a standard deviation near 39, which leaves the margin of 200 wide.
    for (int i = 0; i < 8000; ++i) ++counts[cdf->Spin(-1)];
    EXPECT_EQ(counts.count(-1), 0u);
    EXPECT_NEAR(counts[1], 2000, 200);
}

TEST(CdfDictionaryTest, CloneIsIndependent) {
    IntCdf::Ptr source = IntsOf(R"([{"p": 0.5, "value": 1}])");
    IntCdf::Ptr clone = source->Clone();
    clone->Add(2, 0.5);
    // Adding to an existing key raises its weight in the clone to 0.75, for a total of 1.25 with
    // value 2, while the source stays at 0.5.
    clone->Add(1, 0.25);
    EXPECT_EQ(source->Count(), 1u);
    EXPECT_DOUBLE_EQ(source->Table().TotalRange(), 0.5);
    EXPECT_DOUBLE_EQ(source->Table().ProbabilityOfEvent("1"), 0.5);
    EXPECT_EQ(source->Table().ProbabilityOfEvent("2"), 0.0);
    EXPECT_DOUBLE_EQ(clone->Table().TotalRange(), 1.25);
}

TEST(CdfDictionaryTest, WhereFiltersValuesAndTable) {
    IntCdf::Ptr cdf =
        IntsOf(R"([{"p": 0.2, "value": 1}, {"p": 0.2, "value": 2}, {"p": 0.6, "value": 3}])");
    // The kept weights are 0.2 and 0.6; passing true rescales them by their sum of 0.8 to 0.25 and
    // 0.75.
    IntCdf::Ptr odd = cdf->Where([](int32_t v) { return v % 2 == 1; }, true);
    EXPECT_EQ(odd->ValuesClone(), (std::vector<int32_t>{1, 3}));
    EXPECT_DOUBLE_EQ(odd->Table().ProbabilityOfEvent("1"), 0.25);
    EXPECT_DOUBLE_EQ(odd->Table().ProbabilityOfEvent("3"), 0.75);
    // With false the surviving weight stays as it was, so the total is 0.2 and not 1.
    IntCdf::Ptr raw = cdf->Where([](int32_t v) { return v == 2; }, false);
    EXPECT_DOUBLE_EQ(raw->Table().TotalRange(), 0.2);
}

TEST(CdfDictionaryTest, ObjectsAreKeyedByIdentity) {
    // Two default-built costs have equal contents, yet they stay two entries because the key comes
    // from the object. Adding a twice gives it 0.5 + 0.25 = 0.75.
    auto a = std::make_shared<Cost>();
    auto b = std::make_shared<Cost>();
    CostCdf cdf;
    cdf.Add(a, 0.5);
    cdf.Add(b, 0.25);
    cdf.Add(a, 0.25);
    EXPECT_EQ(cdf.Count(), 2u);
    EXPECT_EQ(cdf.ValuesClone(), (std::vector<CostPtr>{a, b}));
    EXPECT_DOUBLE_EQ(cdf.Table().ProbabilityOfEvent(CostCdf::KeyOf(a)), 0.75);

    // The dictionary keeps its objects alive, so a key is never reused by another object.
    std::weak_ptr<Cost> watch = a;
    a.reset();
    EXPECT_FALSE(watch.expired());

    platform::Random::Shared().Seed(1);
    // The three adds total 1.0, so each spin lands on an object and none gives the null default.
    for (int i = 0; i < 50; ++i) EXPECT_NE(cdf.Spin(), nullptr);
}

TEST(CdfDictionaryTest, FromListRefusesBadElements) {
    test::StaticStateGuard guard;
    test::LogCapture log;
    KXSettings::DumpLogOnAssert = false;
    EXPECT_THROW(IntsOf(R"([5])"), InvalidCastException);
    EXPECT_THROW(IntsOf(R"([null])"), InvalidCastException);
    // With this flag on, a missing "p" is reported as an assertion. It goes off again before the
    // next check, where a missing "value" surfaces as a failed key lookup.
    KXSettings::AssertDataValidity = true;
    EXPECT_THROW(IntsOf(R"([{"value": 1}])"), AssertionException);
    KXSettings::AssertDataValidity = false;
    EXPECT_THROW(IntsOf(R"([{"p": 1}])"), KeyNotFoundException);
    EXPECT_THROW(IntsOf(R"([{"p": 1, "value": "x"}])"), FormatException);

    CostCdf::Ptr costs = CostCdf::FromList(
        Json::Parse(R"([{"p": 0.75, "value": {"3": 1}}, {"p": 0.25, "value": {"3": 2}}])").AsList(),
        ParseCost);
    EXPECT_EQ(costs->Count(), 2u);
}

}  // namespace
}  // namespace town
