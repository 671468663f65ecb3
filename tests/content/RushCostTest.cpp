// Rush prices from the "Conversions" sheet and premium-currency values of resource bundles.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "content/Resource.h"
#include "content/ResourceManager.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "support/DatabaseFixture.h"
#include "support/EconomySheets.h"

namespace town {
namespace {

using platform::LogLevel;

// Prices waiting times and resource bundles in premium currency and compares them with numbers
// worked out by hand. The first tests pass factor and base directly; the later ones write a sheet,
// load it, and then let LoadConversions fill class-wide values that the price functions read.
// Those values outlive a test, so the fixture saves and restores the resource and task ones around
// each test. The order of the kinds below matters, because tests pick rows by index: 0 is
// resource, 1 rent, 3 debris, 4 construction and 5 task.
constexpr const char* kKinds[] = {"resource", "rent", "fullness", "debris", "construction", "task"};

// Uses at, so a cost without a premium entry throws instead of passing as a price of 0.
int32_t Price(const CostPtr& cost) {
    return cost->ResourceAmounts()->at(ResourceManager::HARD_CURRENCY);
}

// Keeps the class-wide conversion values of other tests apart from these.
class RushCostTest : public test::DatabaseFixture {
  protected:
    void SetUp() override {
        test::DatabaseFixture::SetUp();
        saved_ = {ResourceManager::RESOURCE_TIME_FACTOR, ResourceManager::RESOURCE_COMPRESSION_BASE,
                  ResourceManager::TASK_TIME_FACTOR, ResourceManager::TASK_COMPRESSION_BASE};
    }
    // Restores by position, so the indexes must match the order in which SetUp filled saved_.
    void TearDown() override {
        ResourceManager::RESOURCE_TIME_FACTOR = saved_[0];
        ResourceManager::RESOURCE_COMPRESSION_BASE = saved_[1];
        ResourceManager::TASK_TIME_FACTOR = saved_[2];
        ResourceManager::TASK_COMPRESSION_BASE = saved_[3];
        test::DatabaseFixture::TearDown();
    }

    // Factor and base are kept as text, so that a case decides exactly what the sheet contains,
    // such as "-0.5".
    struct Row {
        std::string kind;
        std::string factor;
        std::string base;
    };
    // One row per kind, keyed 0, 1, ...; each row's id names itself.
    void AddConversions(const std::vector<Row>& rows) {
        std::string text = "s_key,i_id,s_conversion type,f_time factor,f_compression base\n-\n";
        for (size_t i = 0; i < rows.size(); ++i) {
            text += std::to_string(i) + "," + std::to_string(i) + "," + rows[i].kind + "," +
                    rows[i].factor + "," + rows[i].base + "\n";
        }
        AddSheet("Conversions", text);
    }
    // Gives a complete sheet with equal values, from which a test changes, drops or repeats single
    // rows.
    static std::vector<Row> AllKinds(const std::string& factor, const std::string& base) {
        std::vector<Row> rows;
        for (const char* kind : kKinds) rows.push_back({kind, factor, base});
        return rows;
    }

    std::vector<double> saved_;
};

TEST(RushCostPriceTest, PricesAreCeilingsOfLogQuotients) {
    const double f = static_cast<double>(0.1f);
    EXPECT_GT(f, 0.1);  // the sheet's float, widened exactly
    struct Case {
        uint64_t time;
        double factor;
        double base;
        int32_t price;
    };
    // The price is the ceiling of ln(x) / ln(base) with x = time x factor + 1. For 3600 at about
    // 0.1, x is about 361 and log2 is about 8.5, so 9. Results beyond the int32 range are clamped,
    // and NaN becomes 0. With base 0.5 the quotient for x = 11 is about -3.46, and its ceiling is
    // -3.
    const Case cases[] = {
        {3600, f, 2.0, 9},
        {0, f, 2.0, 0},
        {1, 1.0, 2.0, 1},
        {3, 1.0, 2.0, 2},    // x = 4: exactly 2
        {124, 1.0, 5.0, 4},  // x = 125: the quotient lies just above 3
        {std::numeric_limits<uint64_t>::max(), 1e300, 1.0000001,
         std::numeric_limits<int32_t>::max()},
        {5, std::numeric_limits<double>::infinity(), 2.0, std::numeric_limits<int32_t>::max()},
        {0, std::numeric_limits<double>::infinity(), 2.0, 0},  // 0 x inf is NaN
        {10, 1.0, 0.5, -3},
        {0, 1.0, 0.5, 0},  // ln(1) / ln(0.5) is -0
    };
    for (const Case& c : cases) {
        CostPtr cost = ResourceManager::CalculateTimeToJjCost(c.time, c.factor, c.base);
        // Compares the whole cost as text: it must hold the premium entry and nothing else, an
        // entry of 0 is kept, and a negative zero must come out as plain 0.
        EXPECT_EQ(Json::Write(Value(cost->ToDict())),
                  "{\"" + std::to_string(ResourceManager::HARD_CURRENCY) +
                      "\":" + std::to_string(c.price) + "}")
            << c.time << " " << c.factor << " " << c.base;
    }
}

TEST(RushCostPriceTest, CompressTimeCost) {
    // The function adds the 1 itself: 7 becomes 8, whose log2 is 3. An input of -1 gives ln(0),
    // minus infinity, which is clamped to the smallest int32.
    EXPECT_EQ(ResourceManager::CompressTimeCost(124, 5), 4);
    EXPECT_EQ(ResourceManager::CompressTimeCost(7, 2), 3);
    EXPECT_EQ(ResourceManager::CompressTimeCost(0, 2), 0);
    EXPECT_EQ(ResourceManager::CompressTimeCost(std::nan(""), 2), 0);
    EXPECT_EQ(ResourceManager::CompressTimeCost(-1, 2), std::numeric_limits<int32_t>::min());
}

TEST_F(RushCostTest, SheetValuesDrivePrices) {
    // Resource and task get values of their own, so a price computed with another kind's row would
    // show up below.
    std::vector<Row> rows = AllKinds("1", "10");
    rows[0] = {"resource", "0.1", "2"};
    rows[5] = {"task", "2", "3"};
    AddConversions(rows);
    ASSERT_TRUE(Load());

    DictPtr data = ResourceManager::GetConversionDataFromSpread(db_);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(
        Json::Write(Value(data->Get("compression_base").AsDictionary())),
        R"({"resource":2.0,"rent":10.0,"fullness":10.0,"debris":10.0,"construction":10.0,"task":3.0})");

    ResourceManager::LoadConversions(db_);
    // The sheet value is read in single precision and then widened, so it equals 0.1f and not the
    // double 0.1.
    EXPECT_EQ(ResourceManager::RESOURCE_TIME_FACTOR, static_cast<double>(0.1f));
    EXPECT_EQ(Price(ResourceManager::CalculateCraftRushCost(3600)), 9);
    EXPECT_EQ(Price(ResourceManager::CalculateTaskRushCost(12)), 3);  // x = 25
    // x = 99 in base 10 lies just below 2 and rounds up to 2. Further down, x = 10 is exactly 1,
    // and x = 101 lies just above 2 and costs 3.
    EXPECT_EQ(Price(ResourceManager::CalculateRentRushCost(98)), 2);
    EXPECT_EQ(Price(ResourceManager::CalculateDebrisRushCost(0)), 0);
    EXPECT_EQ(Price(ResourceManager::CalculateConstructionRushCost(9)), 1);
    EXPECT_EQ(Price(ResourceManager::CalculateFullnessRushCost(100)), 3);
}

TEST_F(RushCostTest, BadSheetsFailAndKeepTheOldValues) {
    // A marker that appears in none of the sheets below, so a failed load that still wrote the
    // task factor would be noticed.
    ResourceManager::TASK_TIME_FACTOR = 7.0;
    struct Case {
        const char* name;
        std::vector<Row> rows;
        std::string message;  // "" when only the kind of failure is checked
    };
    std::vector<Row> missing = AllKinds("1", "2");
    // Drops the last kind, task.
    missing.pop_back();
    std::vector<Row> repeated = AllKinds("1", "2");
    repeated.push_back({"rent", "1", "2"});
    // Returns a valid sheet with just row i changed, so the message can be traced to that one row.
    auto with = [](size_t i, const char* factor, const char* base) {
        std::vector<Row> rows = AllKinds("1", "2");
        rows[i].factor = factor;
        rows[i].base = base;
        return rows;
    };
    // A base has to be above 1: at 1 the division would be by ln(1) = 0, and below 1 the price
    // would turn negative, as the -3 in the price table shows.
    const Case cases[] = {
        {"missing kind", missing, ""},
        {"repeated kind", repeated, "An item with the same key has already been added. Key: rent"},
        {"base 1", with(5, "1", "1"), "Invalid conversion for task"},
        {"base below 1", with(1, "1", "0.5"), "Invalid conversion for rent"},
        {"negative base", with(3, "1", "-2"), "Invalid conversion for debris"},
        {"negative factor", with(4, "-0.5", "2"), "Invalid conversion for construction"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the sheets listed by the case before, so that this case loads its own
        // "Conversions" sheet.
        listed_.clear();
        AddConversions(c.rows);
        // Loading the sheet succeeds even with bad rows; they are rejected later, by
        // LoadConversions.
        ASSERT_TRUE(Load());
        try {
            ResourceManager::LoadConversions(db_);
            // Non-fatal, so the remaining cases still run. A try block is used because the message
            // has to be compared as well.
            ADD_FAILURE() << "no failure";
        } catch (const Exception& e) {
            if (!c.message.empty()) {
                EXPECT_EQ(e.Message(), c.message);
            }
        }
        EXPECT_EQ(ResourceManager::TASK_TIME_FACTOR, 7.0);
    }

    // A zero factor is allowed: every rush is free.
    AddConversions(with(5, "0", "2"));
    ASSERT_TRUE(Load());
    ResourceManager::LoadConversions(db_);
    // x = 100000 x 0 + 1 = 1, and ln(1) is 0 whatever the base.
    EXPECT_EQ(Price(ResourceManager::CalculateTaskRushCost(100000)), 0);
}

TEST_F(RushCostTest, AMissingSheetIsLoggedAndFails) {
    test::LogCapture log;
    // Another sheet is loaded in its place, so that Load succeeds and the failure comes from
    // looking up "Conversions".
    AddSheet("Other", "s_key,i_id\n-\n0,0\n");
    ASSERT_TRUE(Load());
    EXPECT_EQ(ResourceManager::GetConversionDataFromSpread(db_), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot find database with sheet name: Conversions"));
    // The lookup reports the missing sheet by returning null, and LoadConversions turns that null
    // into an exception.
    EXPECT_THROW(ResourceManager::LoadConversions(db_), NullReferenceException);
}

// Coins at 100 per premium unit, apples at 2, stones at 0.
class PackageValueTest : public test::EconomySheetsFixture {
  protected:
    void AddSheets() {
        AddResourcesSheet(
            {{.did = 2, .name = "Glimmer", .type = "hard_currency"},
             {.did = 3, .name = "Coins", .type = "soft_currency", .jellyConversion = "100"},
             {.did = 4, .name = "Level", .type = "level"},
             {.did = 5, .name = "XP", .type = "xp"},
             {.did = 100, .name = "Apple", .jellyConversion = "2"},
             {.did = 104, .name = "Stone", .jellyConversion = "0"}});
        AddStoreOrderSheet("0,0,Food,n/a,n/a,n/a\n");
        AddConversionsSheet();
        ASSERT_TRUE(Load());
    }
};

TEST_F(PackageValueTest, SumsSinglePrecisionQuotientsRoundedUp) {
    AddSheets();
    // Created after AddSheets, because it is handed the loaded database.
    ResourceManager manager(nullptr, db_);
    struct Case {
        const char* cost;
        int32_t value;
    };
    // Quotients are summed first and rounded up once: 250 / 100 + 3 / 2 = 2.5 + 1.5 = 4, where
    // rounding each would give 3 + 2 = 5. Dividing by a conversion of 0 gives an infinity, clamped
    // to the int32 limit of its sign, and 0 / 0 is NaN, which counts as 0.
    const Case cases[] = {
        {R"({"3": 250, "100": 3})", 4},
        {R"({"3": 1})", 1},
        {R"({})", 0},
        {R"({"104": 1})", std::numeric_limits<int32_t>::max()},  // a conversion of 0
        {R"({"104": 0})", 0},                                    // 0 / 0
        {R"({"3": 5, "104": -1})", std::numeric_limits<int32_t>::min()},
    };
    for (const Case& c : cases) {
        CostPtr cost = Cost::FromObject(Json::Parse(c.cost));
        EXPECT_EQ(manager.GetResourcesPackageCostInHardCurrencyValue(cost), c.value) << c.cost;
    }
    // One unknown resource makes the whole valuation throw; the known part isn't returned as a
    // partial value.
    EXPECT_THROW(manager.GetResourcesPackageCostInHardCurrencyValue(
                     Cost::FromObject(Json::Parse(R"({"3": 1, "999": 1})"))),
                 KeyNotFoundException);
}

}  // namespace
}  // namespace town
