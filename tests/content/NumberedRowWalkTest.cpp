// The numbered-row walk of the sheet loaders: gaps, ids naming other rows, and its bound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/NumberedRowWalk.h"
#include "foundation/Exception.h"
#include "support/DatabaseFixture.h"

namespace town {
namespace {

using platform::LogLevel;

// Tests add their sheets first, call Load once for all of them, then walk each by name. Walk turns
// a whole walk into a list of visits that can be compared at once.
class NumberedRowWalkTest : public test::DatabaseFixture {
  protected:
    // A sheet of rows "key,id,name" where name is "n" + key.
    void AddRows(const std::string& name, const std::vector<std::pair<std::string, int>>& rows) {
        // The key is a column apart from the id, so a row can name another one: {"2", 5} becomes
        // "2,5,n2".
        std::string text = "s_key,i_id,s_name\n-\n";
        for (const auto& [key, id] : rows) {
            text += key + "," + std::to_string(id) + ",n" + key + "\n";
        }
        AddSheet(name, text);
    }

    // Pairs the number walked with the row its id leads to, so {2, "5"} means row 2 names row 5.
    struct Visit {
        int32_t key;
        std::string named;  // the key of the row the id names, "" for none
        bool operator==(const Visit&) const = default;
    };
    std::vector<Visit> Walk(const std::string& name) {
        std::vector<Visit> visits;
        NumberedRowWalk walk(db_, name);
        NumberedRowWalk::Step step;
        while (walk.Next(step)) {
            // step.row is the row the id names, while step.walkedRow, checked below, is the
            // position of the row being walked. An id naming no row gives no cell here, hence "".
            auto named = db_.GetStringCell(walk.SheetIndex(), step.row, "key");
            visits.push_back({step.key, named.value_or("")});
            EXPECT_EQ(db_.GetSheetKeys(name)->objectAtIndex(step.walkedRow),
                      std::to_string(step.key));
        }
        EXPECT_FALSE(walk.Next(step));  // stays over
        return visits;
    }
};

TEST_F(NumberedRowWalkTest, VisitsNumberedRowsInNumericOrder) {
    struct Case {
        std::vector<std::pair<std::string, int>> rows;
        std::vector<Visit> visits;
    };
    // Covers a gap (no 5), rows out of file order, and a jump from 1 to 10. In the third sheet row
    // 2 names row 5, which is still visited in its own turn.
    const Case cases[] = {
        {{{"0", 0}, {"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}, {"6", 6}},
         {{0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {6, "6"}}},
        {{{"3", 3}, {"1", 1}, {"0", 0}}, {{0, "0"}, {1, "1"}, {3, "3"}}},
        {{{"0", 0}, {"1", 1}, {"2", 5}, {"5", 5}}, {{0, "0"}, {1, "1"}, {2, "5"}, {5, "5"}}},
        {{{"0", 8}}, {{0, ""}}},  // an id naming no row
        {{{"1", 1}, {"10", 10}}, {{1, "1"}, {10, "10"}}},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::string name = "Sheet" + std::to_string(i);
        AddRows(name, cases[i].rows);
    }
    ASSERT_TRUE(Load());
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(Walk("Sheet" + std::to_string(i)), cases[i].visits) << i;
    }
    // Gaps and ids that name no row are accepted silently.
    EXPECT_TRUE(log_.Texts(LogLevel::Error).empty());
}

TEST_F(NumberedRowWalkTest, KeysThatAreNotPlainNumbersEndTheWalkWithALine) {
    // "1" is still visited although "abc" stands before it. "007" and "-2" are numbers but not in
    // plain form, so they are reported with "abc", in file order.
    AddRows("Mixed", {{"0", 0}, {"abc", 1}, {"1", 1}, {"007", 7}, {"-2", 2}});
    AddRows("Words", {{"abc", 0}});
    ASSERT_TRUE(Load());
    EXPECT_EQ(Walk("Mixed"), (std::vector<Visit>{{0, "0"}, {1, "1"}}));
    EXPECT_EQ(Walk("Words"), std::vector<Visit>{});
    EXPECT_EQ(log_.Texts(LogLevel::Error),
              (std::vector<std::string>{
                  "Rows of sheet Mixed not keyed 0, 1, 2, ...: abc, 007, -2",
                  "Rows of sheet Words not keyed 0, 1, 2, ...: abc",
              }));
}

TEST_F(NumberedRowWalkTest, MissingAndEmptySheetsStopAtTheirLines) {
    // Lists a sheet without adding a file for it; Load still succeeds.
    listed_.emplace_back("Gone", "gone.csv");
    AddSheet("Blank", "i_id\n-\n");
    ASSERT_TRUE(Load());
    // Drops the lines logged while loading, so the exact comparison below sees only those of the
    // walks.
    log_.ClearLines();
    for (const char* name : {"Nope", "Gone", "Blank"}) {
        NumberedRowWalk walk(db_, name);
        NumberedRowWalk::Step step;
        // Calling both IsValid and Next still leaves just one error line per sheet.
        EXPECT_FALSE(walk.IsValid()) << name;
        EXPECT_FALSE(walk.Next(step)) << name;
    }
    EXPECT_EQ(
        log_.Texts(LogLevel::Error),
        (std::vector<std::string>{"Cannot find database with sheet name: Nope",
                                  "No rows in sheet name: Gone", "No rows in sheet name: Blank"}));
}

TEST_F(NumberedRowWalkTest, ARowWithoutAnIdFails) {
    AddSheet("NoId", "s_key,s_name\n-\n0,a\n");
    ASSERT_TRUE(Load());
    NumberedRowWalk walk(db_, "NoId");
    NumberedRowWalk::Step step;
    // The row is keyed 0, so the walk reaches it. The missing id raises on Next, not in the
    // constructor, and does not end the walk quietly.
    EXPECT_THROW(walk.Next(step), NullReferenceException);
}

}  // namespace
}  // namespace town
