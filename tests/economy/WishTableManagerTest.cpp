// Wish tables from the "WishTables" sheet: items and weights per row, draws and lookups.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "economy/wishes/WishTableManager.h"
#include "foundation/Exception.h"
#include "platform/services/Random.h"
#include "support/DatabaseFixture.h"

namespace town::test {
namespace {

using platform::LogLevel;

constexpr const char* HEADER =
    "i_id,i_did,i_max wishes,i_wish did 1,i_wish did 2,i_wish did 3,f_wish odds 1,"
    "f_wish odds 2,f_wish odds 3\ni,i,i,i,i,i,f,f,f\n";

// Table 1: 1001 and 1002 at 0.5 (the -1 column skipped); table 2 adds up to 0.8; table 3 lists
// 1005 twice at 0.25; table 77 comes after the missing row key 2.
constexpr const char* ROWS =
    "0,1,3,1001,-1,1002,0.5,0.3,0.5\n"
    "1,2,3,1003,1004,-1,0.5,0.3,0.9\n"
    "3,77,3,9,9,9,1,1,1\n"
    "4,3,3,1005,1005,-1,0.25,0.25,0\n";

class WishTableManagerTest : public DatabaseFixture {
  protected:
    void LoadRows(const std::string& rows) {
        AddSheet("WishTables", std::string(HEADER) + rows);
        ASSERT_TRUE(Load());
        log_.ClearLines();
    }
    // How often each item comes out of draws with the default -1.
    static std::map<int32_t, int> Draws(WishTableManager::WishTablePtr table, int count) {
        platform::Random::Shared().Seed(1);
        std::map<int32_t, int> seen;
        for (int i = 0; i < count; ++i) ++seen[table->Spin(-1)];
        return seen;
    }
};

TEST_F(WishTableManagerTest, RowsBecomeWeightedTablesByDid) {
    LoadRows(ROWS);
    WishTableManager wishes(db_);
    EXPECT_TRUE(log_.Texts(LogLevel::Error).empty());
    ASSERT_EQ(wishes.WishTables().size(), 4u);
    ASSERT_NE(wishes.GetWishTable(77), nullptr);

    const auto first = wishes.GetWishTable(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ValuesClone(), (std::vector<int32_t>{1001, 1002}));
    EXPECT_DOUBLE_EQ(first->Table().ProbabilityOfEvent("1001"), 0.5);
    EXPECT_DOUBLE_EQ(first->Table().ProbabilityOfEvent("1002"), 0.5);
    EXPECT_EQ(wishes.GetWishTable(99), nullptr);

    // Draws by weight: the shortfall of a table adding up to 0.8 is the caller's default; an
    // item in two columns is one choice of the summed weight.
    struct Case {
        int32_t table;
        int32_t item;
        double share;
    };
    const int draws = 10000;
    for (const Case c : {Case{2, -1, 0.2}, Case{2, 1003, 0.5}, Case{3, 1005, 0.5}, Case{3, -1, 0.5},
                         Case{1, -1, 0.0}}) {
        const std::map<int32_t, int> seen = Draws(wishes.GetWishTable(c.table), draws);
        const auto it = seen.find(c.item);
        const double share = it == seen.end() ? 0.0 : static_cast<double>(it->second) / draws;
        EXPECT_NEAR(share, c.share, 0.02) << c.table << " " << c.item;
    }
    EXPECT_EQ(wishes.GetWishTable(3)->Count(), 1u);
}

TEST_F(WishTableManagerTest, AMissingSheetLoadsNothingQuietly) {
    AddSheet("Other", "i_id,i_did\ni,i\n0,1\n");
    ASSERT_TRUE(Load());
    log_.ClearLines();
    WishTableManager none(db_);
    EXPECT_TRUE(none.WishTables().empty());
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(WishTableManagerTest, AnEmptySheetLoadsNothingQuietly) {
    LoadRows("");
    WishTableManager none(db_);
    EXPECT_TRUE(none.WishTables().empty());
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(WishTableManagerTest, ARepeatedTableDidStopsTheLoad) {
    LoadRows("0,1,3,1001,-1,-1,1,0,0\n1,1,3,1002,-1,-1,1,0,0\n");
    EXPECT_THROW(WishTableManager wishes(db_), ArgumentException);
}

}  // namespace
}  // namespace town::test
