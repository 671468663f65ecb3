// Bonus paytables from the "BonusPaytables" sheet: grouping rows into tables, the sets of each
// wager, the fallback to table 1, joining tables and spinning a wager.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "economy/paytables/PaytableManager.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "platform/services/Random.h"
#include "support/EconomySheets.h"

namespace town::test {
namespace {

using platform::LogLevel;

constexpr uint64_t kFarFuture = 4'000'000'000'000ull;

// One reward slot of a set: did -1 is an empty slot.
struct Slot {
    int did = -1;
    int amount = 0;
    double odds = 0;
};
// Left at its defaults, a set has type "none" and two empty slots, and adds nothing to the wager.
// PayRow relies on this for rows that use one set.
struct SetCells {
    double odds = 0;
    std::string type = "none";
    std::array<Slot, 2> slots{};
};
// Tests fill this by position, so the order of the fields is part of its use: table, wager, two
// sets, trigger type.
struct PayRow {
    int paytable;
    int trigger;
    SetCells set1 = {};
    SetCells set2 = {};
    std::string triggerType = "product";
};

// One sure reward of did 3 in the first slot, with the second slot left empty. The odds given are
// those of the whole set, not of the slot.
SetCells Coins(int amount, double odds = 1.0) { return {odds, "resources", {{{3, amount, 1.0}}}}; }

// Two sets of two reward columns each; counts is the first row's "number of rewards per set".
std::string Sheet(const std::vector<PayRow>& rows, const std::string& counts = "2|2") {
    // Seven fixed columns, then eight for each set: its odds, its type, and did, amount and odds
    // for two slots. That makes 23. The names, the types and the cells of the rows are built
    // separately and must keep the same order.
    std::string text =
        "i_id,i_paytable did,i_paytable trigger did,s_paytable trigger type,i_one time reward,"
        "i_number of reward sets,s_number of rewards per set";
    std::string types = "i,i,i,s,i,i,s";
    for (int s = 1; s <= 2; ++s) {
        const std::string set = "set " + std::to_string(s);
        text += ",f_set odds " + std::to_string(s) + ",s_set type " + std::to_string(s);
        types += ",f,s";
        for (int j = 1; j <= 2; ++j) {
            const std::string n = std::to_string(j);
            text += ",i_" + set + " reward did " + n + ",i_" + set + " reward amount " + n + ",f_" +
                    set + " reward odds " + n;
            types += ",i,i,f";
        }
    }
    text += "\n" + types + "\n";
    int key = 0;
    for (const PayRow& r : rows) {
        // Every row declares two sets, used or not, and carries the same counts text.
        text += std::to_string(key++) + "," + std::to_string(r.paytable) + "," +
                std::to_string(r.trigger) + "," + r.triggerType + ",0,2," + counts;
        for (const SetCells& set : {r.set1, r.set2}) {
            // std::to_string writes six decimals, so 0.5 becomes 0.500000 and finer odds would be
            // rounded.
            text += "," + std::to_string(set.odds) + "," + set.type;
            for (const Slot& slot : set.slots)
                text += "," + std::to_string(slot.did) + "," + std::to_string(slot.amount) + "," +
                        std::to_string(slot.odds);
        }
        text += "\n";
    }
    return text;
}

// Keeps the order in which the table iterates. The tests compare with ascending lists, so they
// check that order too.
std::vector<uint32_t> WagersOf(const PaytablePtr& table) {
    std::vector<uint32_t> wagers;
    for (const auto& [wager, definition] : table->WagerDefinitions()) wagers.push_back(wager);
    return wagers;
}

// Throws for a wager the table does not have, so a count of 0 means a wager that exists without
// any set.
size_t SetsOf(const PaytablePtr& table, uint32_t wager) {
    return table->WagerDefinitions().at(wager)->GeneratorBuckets()->Count();
}

// The standard economy sheets and a game around them, with "BonusPaytables" holding the rows
// the test gives; LoadOther reads another sheet text into a database of its own.
class PaytableManagerTest : public EconomySheetsFixture {
  protected:
    // The paytable sheet is added before the standard sheets because that call also loads the
    // database. The log is cleared last, so tests see just the lines their own managers write.
    void LoadRows(const std::string& sheet) {
        AddSheet(PaytableManager::BONUS_PAYTABLES, sheet);
        LoadStandardSheets();
        MakeGame();
        game_->simulation->rewardCap->Reset(0, 0, kFarFuture);
        log_.ClearLines();
    }
    // Each call replaces the database of the call before. The database is kept in the fixture
    // because the manager is returned to the test and the local scope ends here. The log is
    // cleared after loading but before the manager is built, so whatever its constructor logs can
    // be checked.
    PaytableManager LoadOther(const std::string& sheet) {
        Shipped("Spreadsheets/BonusPaytables.csv", sheet);
        other_ = std::make_unique<DatabaseManager>();
        other_->Initialize();
        EXPECT_TRUE(other_->LoadDatabaseFromCSV("Database_LookUp.csv"));
        log_.ClearLines();
        return PaytableManager(*other_);
    }
    Simulation& World() { return *game_->simulation; }

    std::unique_ptr<DatabaseManager> other_;
};

TEST_F(PaytableManagerTest, ConsecutiveRowsOfOneDidMakeOneTable) {
    // This row is not looked at; the cases below all go through LoadOther.
    LoadRows(Sheet({{1, 100, Coins(5)}}));
    struct Case {
        std::vector<int> paytables;  // row i wagers trigger 100 + i
        std::map<uint32_t, std::vector<uint32_t>> wagers;
    };
    // The wager tells which row survived. In 1, 2, 1, 3 the third row has trigger 102, and table 1
    // ends up with 102 alone, not with 100 and 102 merged. In 1, 2, 1 it keeps 100 from the first
    // row.
    const Case cases[] = {
        {{1, 1, 2}, {{1, {100, 101}}, {2, {102}}}},
        // A later group of table 1 replaces the first one ...
        {{1, 2, 1, 3}, {{1, {102}}, {2, {101}}, {3, {103}}}},
        // ... unless it is the sheet's last group: then it is dropped.
        {{1, 2, 1}, {{1, {100}}, {2, {101}}}},
    };
    for (const Case& c : cases) {
        std::vector<PayRow> rows;
        // The cast is needed because 100 + i is a size_t, which braces refuse to narrow to int.
        for (size_t i = 0; i < c.paytables.size(); ++i)
            rows.push_back({c.paytables[i], static_cast<int>(100 + i), Coins(5)});
        PaytableManager manager = LoadOther(Sheet(rows));
        std::map<uint32_t, std::vector<uint32_t>> found;
        for (const auto& [did, table] : manager.PaytableDefinitions()) {
            EXPECT_EQ(table->Did(), did);
            found[did] = WagersOf(table);
        }
        EXPECT_EQ(found, c.wagers) << c.paytables.size();
        // Replacing or dropping a group leaves no trace in the log.
        EXPECT_TRUE(log_.Lines().empty());
    }
}

TEST_F(PaytableManagerTest, EachRowAddsItsSetsToTheWager) {
    const SetCells empty{1.0, "resources", {}};  // both slots -1
    LoadRows(Sheet({
        {1, 100, Coins(5), Coins(7)},
        {1, 100, Coins(9)},  // the same wager again; its set 2 is "none"
        {1, 200, empty},
        {1, 300, {}, {}, "task"},
        {2, 300, Coins(1), {}, "task"},
    }));
    PaytableManager manager(db_);
    const PaytablePtr table = manager.Get(1);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(WagersOf(table), (std::vector<uint32_t>{100, 200, 300}));
    // Two sets from the first row and one from the second. Rows with the same wager add up and do
    // not overwrite each other.
    EXPECT_EQ(SetsOf(table, 100), 3u);
    EXPECT_EQ(SetsOf(table, 200), 1u);  // an entry without rewards
    EXPECT_EQ(SetsOf(table, 300), 0u);  // only "none" sets
    // One entry for each "task" row, in sheet order. Wager 300 appears twice because two tables
    // use it; duplicates are kept.
    EXPECT_EQ(manager.PaytableTaskCheck(), (std::vector<int32_t>{300, 300}));
    // Having an entry is enough to be wagered, even if its set holds no reward.
    EXPECT_TRUE(table->CanWager(200));
    EXPECT_FALSE(table->CanWager(400));

    // A set without rewards pays the consolation; an unknown wager pays nothing; a set drawn
    // past odds below 1 pays nothing either.
    platform::Random::Shared().Seed(1);
    // The pointers are compared below, so a spin has to hand back this very object and not an
    // equal one.
    const RewardPtr& consolation = Paytable::CONSOLATION_REWARD();
    EXPECT_EQ(*consolation->ResourceAmounts(), (AmountMap{{3, 5}}));
    EXPECT_EQ(table->Spin(200u, World(), consolation), consolation);
    EXPECT_EQ(table->Spin(400u, World(), consolation), nullptr);
    EXPECT_EQ(table->Spin(-1, World(), consolation), nullptr);
    // The single set of table 2 has odds 1, and so has its slot, so the draw cannot miss. The
    // "none" set takes no part.
    const RewardPtr coins = manager.Get(2)->Spin(300, World(), consolation);
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(*coins->ResourceAmounts(), (AmountMap{{3, 1}}));

    // With one set at odds 0.5, about half of the draws land past it and return null, even though
    // a consolation was offered. The seed makes the run repeatable; 60 is nearly four standard
    // deviations (about 16) for 1000 draws.
    PaytableManager halves = LoadOther(Sheet({{1, 100, Coins(5, 0.5)}}));
    platform::Random::Shared().Seed(1);
    int none = 0;
    for (int i = 0; i < 1000; ++i)
        if (!halves.Get(1)->Spin(100u, World(), consolation)) ++none;
    EXPECT_NEAR(none, 500, 60);

    EXPECT_EQ(
        table->ToString(),
        "[Paytable (wagers=[\n  wager(100): " + table->WagerDefinitions().at(100)->ToString() +
            "\n  wager(200): " + table->WagerDefinitions().at(200)->ToString() +
            "\n  wager(300): " + table->WagerDefinitions().at(300)->ToString() + "\n] )]");
}

TEST_F(PaytableManagerTest, RewardCountsThatAreNoNumbersCountZero) {
    LoadRows(Sheet({{1, 100, Coins(5, 0.5), Coins(7, 0.5)}}, "2|many"));
    PaytableManager manager(db_);
    const PaytablePtr table = manager.Get(1);
    // The unreadable count does not remove the set: it keeps its odds of 0.5 and simply has
    // nothing to give.
    ASSERT_EQ(SetsOf(table, 100), 2u);
    platform::Random::Shared().Seed(1);
    // Set 2 lists no reward: whenever it is drawn the consolation is paid.
    int consolations = 0;
    // Set 1 also pays 5 of did 3, the same amount as the consolation, so only the pointer tells
    // the two apart.
    for (int i = 0; i < 200; ++i)
        if (table->Spin(100u, World(), Paytable::CONSOLATION_REWARD()) ==
            Paytable::CONSOLATION_REWARD())
            ++consolations;
    EXPECT_NEAR(consolations, 100, 25);
}

TEST_F(PaytableManagerTest, AnUnknownDidFallsBackToTableOne) {
    LoadRows(Sheet({{1, 100, Coins(5)}, {2, 100, Coins(6)}}));
    PaytableManager manager(db_);
    EXPECT_EQ(manager.Get(2)->Did(), 2u);
    EXPECT_TRUE(log_.Lines().empty());
    // Compares pointers: the fallback is table 1 itself, not a copy with another did. A caller can
    // tell from Did() that it got the default.
    EXPECT_EQ(manager.Get(99), manager.Get(1));
    EXPECT_EQ(log_.Texts(LogLevel::Error),
              std::vector<std::string>{
                  "Did not find a paytable with the definition ID=99. Returning default(1) "
                  "instead."});

    // Without table 1 there is nothing to fall back to.
    PaytableManager second = LoadOther(Sheet({{2, 100, Coins(6)}}));
    // The error is logged in this case too, and callers get null, so a sheet without table 1 makes
    // every unknown did a null to handle.
    EXPECT_EQ(second.Get(5), nullptr);
    EXPECT_EQ(log_.Texts(LogLevel::Error).size(), 1u);
}

// Unlike LevelingManager, which throws without its sheet, this manager treats the sheet as
// optional.
TEST_F(PaytableManagerTest, AMissingOrEmptySheetMakesNoTableQuietly) {
    LoadStandardSheets();
    log_.ClearLines();
    PaytableManager none(db_);
    EXPECT_TRUE(none.PaytableDefinitions().empty());
    EXPECT_TRUE(log_.Lines().empty());
    PaytableManager empty = LoadOther(Sheet({}));
    EXPECT_TRUE(empty.PaytableDefinitions().empty());
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(PaytableManagerTest, ContentFaultsStopTheLoad) {
    LoadRows(Sheet({{1, 100, Coins(5)}}));
    struct Case {
        const char* fault;
        std::string sheet;
    };
    // The odds of the two slots add up to 1, so the repeated did and amount is the one thing wrong
    // with this set.
    const SetCells twice{1.0, "resources", {{{3, 5, 0.5}, {3, 5, 0.5}}}};
    // The counts "2" cover the first set alone while the second is in use. The wager of -4 cannot
    // be kept, since wagers are unsigned keys.
    const Case cases[] = {
        {"one did and amount twice in a set", Sheet({{1, 100, twice}})},
        {"fewer reward counts than sets", Sheet({{1, 100, Coins(5), Coins(6)}}, "2")},
        {"a wager below 0", Sheet({{1, -4, Coins(5)}})},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(LoadOther(c.sheet), Exception) << c.fault;
    }
    // Fewer counts are fine while the sets past them are "none".
    EXPECT_EQ(LoadOther(Sheet({{1, 100, Coins(5)}}, "2")).Get(1)->Did(), 1u);
}

TEST_F(PaytableManagerTest, JoiningKeepsEveryWagerAndMergesTheShared) {
    // Table 1 has wagers 10 and 20, table 2 has 20 and 30, so 20 is the shared one.
    LoadRows(Sheet({{1, 10, Coins(1)}, {1, 20, Coins(2)}, {2, 20, Coins(3)}, {2, 30, Coins(4)}}));
    PaytableManager manager(db_);
    const PaytablePtr first = manager.Get(1);
    const PaytablePtr second = manager.Get(2);
    const PaytablePtr joined = first->Join(second);
    EXPECT_EQ(joined->Did(), Paytable::DYNAMIC_ID);
    EXPECT_EQ(WagersOf(joined), (std::vector<uint32_t>{10, 20, 30}));
    // One set from each table. The next check shows that the merge went into a new entry and left
    // the first table as it was.
    EXPECT_EQ(SetsOf(joined, 20), 2u);
    EXPECT_EQ(SetsOf(first, 20), 1u);
    // Wagers found in just one table are not copied: the joined table points to the same entries
    // as its sources.
    EXPECT_EQ(joined->WagerDefinitions().at(10), first->WagerDefinitions().at(10));
    EXPECT_EQ(joined->WagerDefinitions().at(30), second->WagerDefinitions().at(30));
    // Joining with null is allowed and keeps the table's own wagers.
    EXPECT_EQ(WagersOf(first->Join(nullptr)), (std::vector<uint32_t>{10, 20}));

    // Two sets of probability 1 each become halves.
    joined->Normalize();
    // 1 / (1 + 1) = 0.5 for each. Without this step the two sets would claim a total probability
    // of 2.
    for (const auto& [name, entry] : joined->WagerDefinitions().at(20)->GeneratorBuckets()->Table())
        EXPECT_DOUBLE_EQ(entry.Range(), 0.5) << name;
    platform::Random::Shared().Seed(1);
    std::map<int32_t, int> paid;
    // The result is used without a null check, which holds because the halves cover the whole
    // range and both sets have a reward. The amount of did 3 tells the sets apart: 2 from the
    // first table, 3 from the second.
    for (int i = 0; i < 1000; ++i)
        ++paid[joined->Spin(20u, World(), nullptr)->ResourceAmounts()->at(3)];
    EXPECT_NEAR(paid[2], 500, 60);
    EXPECT_NEAR(paid[3], 500, 60);
}

}  // namespace
}  // namespace town::test
