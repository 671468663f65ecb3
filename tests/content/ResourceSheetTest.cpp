// Resource sheets that fail or set class-wide ids, and the saved-state operations.
#include <gtest/gtest.h>

#include <limits>

#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "support/EconomySheets.h"

namespace town {
namespace {

using platform::LogLevel;

// Leaves the sheets to each test, so that one of them can be broken or left out. Sheets are added
// first, then Load() reads them, and only then is a ResourceManager constructed on db_.
class ResourceSheetTest : public test::EconomySheetsFixture {
  protected:
    // The sheets a manager reads besides "Resources".
    void AddOtherSheets() {
        AddConversionsSheet();
        // A minimal store order: one category with a count of 1 and a single group, the remaining
        // cells filled with "n/a".
        AddStoreOrderSheet("0,1,Food,Fruit,n/a,n/a\n");
    }
};

// SPECIAL_CURRENCY is set once per process, so this holds whichever test ran first: a process
// where it is still negative takes the first flagged did, any other keeps its value, and a
// later manager never moves it.
TEST_F(ResourceSheetTest, SpecialCurrencyIsSetOnceAndNeverReset) {
    // The standard rows name these textures, and a texture without a frame makes the constructor
    // throw, so the frames have to be there first.
    AddFrame("IconMoney_1.png", 20, 20);
    AddFrame("IconXP_1.png", 30, 30);
    AddFrame("apple.png", 100, 50);
    std::vector<test::ResourceRow> rows = StandardResources();
    // Two rows carry the flag in their last column, so the test can tell the first flagged did,
    // 9200, from the last, 9201.
    rows.push_back({9200, "Cheer", "n/a", "n/a", "n/a", 0, -1, "-1", -1, -1, 1});
    rows.push_back({9201, "Bells", "n/a", "n/a", "n/a", 0, -1, "-1", -1, -1, 1});
    AddResourcesSheet(rows);
    AddOtherSheets();
    ASSERT_TRUE(Load());
    const int32_t before = ResourceManager::SPECIAL_CURRENCY;
    ResourceManager first(nullptr, db_);
    const int32_t expected = before < 0 ? 9200 : before;
    EXPECT_EQ(ResourceManager::SPECIAL_CURRENCY, expected);
    ResourceManager second(nullptr, db_);
    EXPECT_EQ(ResourceManager::SPECIAL_CURRENCY, expected);
    // The standard type words name the standard dids, so every other id keeps its value.
    EXPECT_EQ(ResourceManager::HARD_CURRENCY, 2);
    EXPECT_EQ(ResourceManager::SOFT_CURRENCY, 3);
    EXPECT_EQ(ResourceManager::LEVEL, 4);
    EXPECT_EQ(ResourceManager::XP, 5);
    EXPECT_EQ(ResourceManager::DEFAULT_JJ, 33);
}

TEST_F(ResourceSheetTest, BadSheetsFailConstruction) {
    // A resource texture the atlases lack.
    AddResourcesSheet({{3, "Coins", "soft_currency", "IconMoney_1.png"}});
    AddOtherSheets();
    ASSERT_TRUE(Load());
    // A try block is used instead of EXPECT_THROW because the message, which names both texture
    // and did, is checked too.
    try {
        ResourceManager manager(nullptr, db_);
        FAIL() << "no failure";
    } catch (const KeyNotFoundException& e) {
        EXPECT_EQ(e.Message(), "Unknown texture IconMoney_1.png for resource 3");
    }
}

TEST_F(ResourceSheetTest, BadConversionFailsConstructionFirst) {
    // "rent" is the one row with a compression base of 1; the others have 2. No "Resources" sheet
    // is added, so getting this error and not the missing-sheet one shows that the conversions are
    // read first.
    AddSheet("Conversions",
             "i_id,s_conversion type,f_time factor,f_compression base\ncolumns\n"
             "0,resource,0.1,2\n1,rent,0.1,1\n2,fullness,0.1,2\n3,debris,0.1,2\n"
             "4,construction,0.1,2\n5,task,0.1,2\n");
    AddStoreOrderSheet("0,1,Food,Fruit,n/a,n/a\n");
    ASSERT_TRUE(Load());
    try {
        ResourceManager manager(nullptr, db_);
        FAIL() << "no failure";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Invalid conversion for rent");
    }
}

TEST_F(ResourceSheetTest, MissingIntColumnRaises) {
    // The sheet stops after the name, so the integer columns that the manager reads for a resource
    // are absent altogether.
    AddSheet("Resources", "i_id,i_did,s_name\ncolumns\n0,3,Coins\n");
    AddOtherSheets();
    ASSERT_TRUE(Load());
    EXPECT_THROW(ResourceManager(nullptr, db_), NullReferenceException);
}

TEST_F(ResourceSheetTest, MissingSheetsAreLoggedAndFail) {
    AddOtherSheets();
    ASSERT_TRUE(Load());
    // Loading the database succeeds without the sheet. The gap shows only at construction, which
    // logs the sheet's name and then throws.
    EXPECT_THROW(ResourceManager(nullptr, db_), InvalidOperationException);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "Cannot find database with sheet name: Resources"));
}

// The group count is taken from the rows only until it is no longer negative. At -1 "Early" gets
// no groups; "Food" then sets it to 2, which cuts off "Fish"; the -7 of "Drinks" is ignored and
// the 2 still holds.
TEST_F(ResourceSheetTest, StoreOrderReadsItsCountAgainWhileNegative) {
    AddStoreOrderSheet(
        "0,-1,Early,A,B,C\n"
        "1,2,Food,Fruit,Baked,Fish\n"
        "2,-7,Drinks,Juice,Tea,n/a\n");
    ASSERT_TRUE(Load());
    EXPECT_EQ(Json::Write(Value(ResourceManager::GetStoreOrderDataFromSpread(db_))),
              R"({"category_order":["Early","Food","Drinks"],"category_to_productgroups":)"
              R"([{"Early":[]},{"Food":["Fruit","Baked"]},{"Drinks":["Juice","Tea"]}]})");
}

// Tests the static operations that edit a saved game directly. They work on the dictionary passed
// in, here state_, and not on the balances of the live manager.
class ResourceSavedStateTest : public test::EconomySheetsFixture {
  protected:
    void SetUp() override {
        EconomySheetsFixture::SetUp();
        LoadStandardSheets();
        MakeGame();  // the standard table becomes internal_resources
        // Did 3 is saved twice, with 100 between, so the tests can tell operations that change
        // each matching entry from those that stop at the first.
        state_ = Json::Parse(R"({"farm": {"resources": [
            {"did": 3, "amount_earned": 10, "amount_spent": 1, "amount_purchased": 0},
            {"did": 100, "amount_earned": 5, "amount_spent": 0, "amount_purchased": 2},
            {"did": 3, "amount_earned": 1, "amount_spent": 1, "amount_purchased": 0}]}})")
                     .AsDictionary();
    }
    // Writes the whole resource list as text, so a comparison also covers the entries that should
    // not have changed, their order and their keys.
    std::string Saved() const {
        return Json::Write(state_->Get("farm").AsDictionary()->Get("resources"));
    }
    static CostPtr CostOf(const char* json) {
        return Cost::FromDict(Json::Parse(json).AsDictionary());
    }
    DictPtr state_;
};

TEST_F(ResourceSavedStateTest, OperationsChangeTheSavedEntries) {
    ResourceManager::ApplyCostToGameState(CostOf(R"({"3": 4})"), state_);  // every entry
    ResourceManager::ApplyCostToGameState(100, 3, state_);                 // the first only
    ResourceManager::ApplyCostToGameState(101, 3, state_);                 // none: nothing
    ResourceManager::AddAmountToGameState(3, 50000, state_);  // no cap in the saved state
    // The purchased count is replaced, not increased: the saved 2 becomes 9, not 11.
    ResourceManager::ApplyPurchasesToGameState(CostOf(R"({"100": 9})"), state_);
    // Both entries of did 3 were charged, 1 + 4 = 5, but the 50000 went to the first only: 10 +
    // 50000 = 50010, while the other keeps its 1.
    EXPECT_EQ(Saved(), R"([{"did":3,"amount_earned":50010,"amount_spent":5,"amount_purchased":0},)"
                       R"({"did":100,"amount_earned":5,"amount_spent":3,"amount_purchased":9},)"
                       R"({"did":3,"amount_earned":1,"amount_spent":5,"amount_purchased":0}])");
}

TEST_F(ResourceSavedStateTest, AddingAnUnsavedDidAppendsOnlyKnownOnes) {
    // 101 has no saved entry but is in the standard table, so a new entry is appended with 6
    // earned and zeros for the rest.
    ResourceManager::AddAmountToGameState(101, 6, state_);
    EXPECT_NE(
        Saved().find(R"({"did":101,"amount_earned":6,"amount_spent":0,"amount_purchased":0})"),
        std::string::npos);
    const std::string before = Saved();
    // 555 is not in the standard table either, so the call logs an error and leaves the list as it
    // was, without throwing.
    ResourceManager::AddAmountToGameState(555, 6, state_);
    EXPECT_EQ(Saved(), before);
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "Invalid Resource ID Added: 555"));
    // The log dump carries the same text (the backend is not started in tests).
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "Exception: Invalid Resource ID Added: 555"));
}

TEST_F(ResourceSavedStateTest, SavedAdditionsSaturate) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // 5 + kMax would wrap, so the sum is held at kMax.
    ResourceManager::AddAmountToGameState(100, kMax, state_);
    ResourceManager::ApplyCostToGameState(3, kMin, state_);
    // The first charge, 1 + kMin, still fits; this one goes below the range and is held at kMin.
    ResourceManager::ApplyCostToGameState(3, kMin, state_);
    DictPtr first =
        state_->Get("farm").AsDictionary()->Get("resources").AsList()->Get(0).AsDictionary();
    DictPtr second =
        state_->Get("farm").AsDictionary()->Get("resources").AsList()->Get(1).AsDictionary();
    EXPECT_EQ(second->Get("amount_earned").AsInt32(), kMax);
    EXPECT_EQ(first->Get("amount_spent").AsInt32(), kMin);
}

TEST_F(ResourceSavedStateTest, MissingSavedListRaises) {
    // "farm" is present but has no "resources" list. The operation raises and does not create one.
    DictPtr empty = Json::Parse(R"({"farm": {}})").AsDictionary();
    EXPECT_THROW(ResourceManager::AddAmountToGameState(3, 1, empty), KeyNotFoundException);
}

}  // namespace
}  // namespace town
