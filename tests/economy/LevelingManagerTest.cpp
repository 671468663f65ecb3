// The level table from "Leveling": milestones, XP bands and level-up rewards.
#include <gtest/gtest.h>

#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "support/EconomySheets.h"

namespace town {
namespace {

// Every test in this group starts from the standard sheets and a game built over them. The order
// in SetUp matters: the base fixture comes first, the sheets are loaded next, and the game is made
// last from the loaded data.
class LevelingManagerTest : public test::EconomySheetsFixture {
  protected:
    void SetUp() override {
        EconomySheetsFixture::SetUp();
        LoadStandardSheets();
        MakeGame();
    }
};

// The five milestones are levels 2 to 6, so the highest level is one more than the number of
// milestones.
TEST_F(LevelingManagerTest, MilestonesSkipLevelOneRows) {
    EXPECT_EQ(leveling_->Milestones().size(), 5u);
    EXPECT_EQ(leveling_->MaxLevel(), 6);
    struct Case {
        int32_t level;
        int32_t xp;
    };
    // Levels 1 and 7 have no milestone, one lying below the table and one past its end. Both
    // answer 0 instead of throwing, so a 0 here does not mean that the level exists.
    for (const Case& c : {Case{1, 0}, Case{2, 100}, Case{3, 250}, Case{6, 2000}, Case{7, 0}})
        EXPECT_EQ(leveling_->GetXpRequiredForLevel(c.level), c.xp) << c.level;
    // The index counts milestones, not levels: 0 is level 2, so 3 is level 5.
    EXPECT_EQ(
        Json::Write(Value(LevelingManager::GetMilestoneDataFromSpread(db_)->Get(3))),
        R"({"_level":5,"xp":1000,"reward":{"thought_icon":null,"resources":{"2":5,"3":50}}})");
}

TEST_F(LevelingManagerTest, RewardsOfTheThresholdsCrossed) {
    struct Case {
        int32_t oldLevel;
        int32_t newXp;
        std::vector<int32_t> coins;
    };
    // A threshold counts once it is reached: 249 xp pays nothing and 250 pays level 3. A jump to
    // 575 pays levels 3 and 4 in that order. Level 2's own threshold of 100 is not paid again to a
    // player already at level 2, and at level 6 no amount of xp pays more.
    const Case cases[] = {
        {2, 249, {}}, {2, 250, {30}}, {2, 575, {30, 40}}, {1, 100, {20}}, {6, 99999, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.oldLevel) + "/" + std::to_string(c.newXp));
        std::vector<int32_t> coins;
        // The lookup of did 3 throws for a reward without coins, so a new case may only cross
        // levels that pay some.
        for (const RewardPtr& reward :
             leveling_->GetLevelUpRewards(*game_->simulation, c.oldLevel, c.newXp))
            coins.push_back(reward->ResourceAmounts()->at(3));
        EXPECT_EQ(coins, c.coins);
    }
}

TEST_F(LevelingManagerTest, SpecialRewardItemJoinsItsSection) {
    // The three rows cover the ways a special item can land: in a section of its own (2 of
    // building 412), in the section the gold already uses (3 of resource 100 beside 5 gold), and
    // not at all (amount 0, type n/a). Zero jelly and gold leave no entry either.
    AddSheet("Leveling",
             "i_id,i_level,i_xp,i_reward jelly,i_reward gold,i_reward special amount,"
             "s_reward special type,i_reward special did,i_max autoquest length,s_headline,"
             "s_texture,s_voice over\ncolumns\n"
             "0,2,10,0,0,2,buildings,412,1,h,t,v\n"
             "1,3,20,0,5,3,resources,100,1,h,t,v\n"
             "2,4,30,0,0,0,n/a,0,1,h,t,v\n");
    // Keeps just the sheet listed last, the one added above, so that the load does not also take
    // the standard sheets listed by SetUp.
    listed_.erase(listed_.begin(), listed_.end() - 1);
    ASSERT_TRUE(Load());
    ListPtr records = LevelingManager::GetMilestoneDataFromSpread(db_);
    EXPECT_EQ(Json::Write(Value(records)),
              R"([{"_level":2,"xp":10,"reward":{"thought_icon":null,"buildings":{"412":2}}},)"
              R"({"_level":3,"xp":20,"reward":{"thought_icon":null,"resources":{"3":5,"100":3}}},)"
              R"({"_level":4,"xp":30,"reward":{"thought_icon":null}}])");
}

// Levels 1 (ignored), 2, 3 and 4 at 100, 250 and 500 xp: level 2 pays 20 coins, level 3 20
// premium currency, level 4 nothing.
class LevelingTableTest : public test::EconomySheetsFixture {
  protected:
    static constexpr uint64_t kFarFuture = 4'000'000'000'000ull;
    // Twelve columns. Rows are appended straight after this text, so each needs twelve cells and
    // its own line end.
    static constexpr const char* kHeader =
        "i_id,i_level,i_xp,i_reward jelly,i_reward gold,i_reward special amount,"
        "s_reward special type,i_reward special did,i_max autoquest length,s_headline,"
        "s_texture,s_voice over\ncolumns\n";

    // Stops before loading, because the Leveling sheet must be added first and each test chooses
    // its own level 4 row.
    void SetUp() override {
        EconomySheetsFixture::SetUp();
        AddFrame("IconMoney_1.png", 20, 20);
        AddFrame("IconXP_1.png", 30, 30);
        AddFrame("apple.png", 100, 50);
        AddResourcesSheet(StandardResources());
        AddStoreOrderSheet("0,1,Food,Fruit\n");
        AddConversionsSheet();
    }
    void LoadTable(const std::string& lastRow = "3,4,500,0,0,0,n/a,0,5,h4,t4,v4\n") {
        AddSheet("Leveling", std::string(kHeader) +
                                 "0,1,0,0,0,0,n/a,0,9,h1,t1,v1\n"
                                 "1,2,100,0,20,0,n/a,0,3,h2,t2,v2\n"
                                 "2,3,250,20,0,0,n/a,0,4,h3,t3,v3\n" +
                                 lastRow);
        ASSERT_TRUE(Load());
        MakeGame();
    }
    // Level and xp amounts as the resource manager holds them.
    const ResourceTable& At(int32_t level, int32_t xp) {
        // Both amounts are overwritten in the game's own table, and a reference to that table is
        // returned. A later call therefore changes what an earlier result shows, so each check
        // calls this anew.
        resources_->Resources().at(ResourceManager::LEVEL)->SetAmounts(level, 0);
        resources_->Resources().at(ResourceManager::XP)->SetAmounts(xp, 0);
        return resources_->Resources();
    }
};

TEST_F(LevelingTableTest, ProgressAndRewardsThroughTheTable) {
    LoadTable();
    EXPECT_EQ(leveling_->MaxLevel(), 4);
    EXPECT_EQ(leveling_->GetXpRequiredForLevel(1), 0);
    EXPECT_EQ(leveling_->GetXpRequiredForLevel(5), 0);
    // The band from level 2 to level 3 runs from 100 to 250 xp. At 175 the player has 75 of its
    // 150, which is half.
    EXPECT_EQ(leveling_->ComputeProgressPercentage(At(2, 175)), 50.0f);
    EXPECT_EQ(leveling_->ComputeProgressFraction(At(2, 175)), "75 / 150");
    // Level 4 is the last, so the bar is full even though 250 xp is below that level's own
    // threshold of 500.
    EXPECT_EQ(leveling_->ComputeProgressPercentage(At(4, 250)), 100.0f);
    EXPECT_EQ(leveling_->ComputeProgressFraction(At(4, 250)), "250 / 250");

    // 400 more xp: levels 3 and 4 in order; the premium currency passes the cap (990 of 1000
    // already given keeps 10, plus the consolation coins); level 4's empty row rolls nothing.
    game_->simulation->rewardCap->Reset(990, 0, kFarFuture);
    std::vector<RewardPtr> rewards;
    // 175 + 400 = 575 xp, which passes the thresholds at 250 and 500. The rewards are appended to
    // the list given.
    leveling_->GetRewardsForIncreasingResource(*game_->simulation, At(2, 175), 400, rewards);
    ASSERT_EQ(rewards.size(), 2u);
    // Level 3 pays 20 of did 2, but the cap leaves room for 10. The 25 of did 3 are the
    // consolation. Level 4 still takes its place in the list, with no amounts.
    EXPECT_EQ(*rewards[0]->ResourceAmounts(), (AmountMap{{2, 10}, {3, 25}}));
    EXPECT_TRUE(rewards[1]->ResourceAmounts()->empty());
    EXPECT_EQ(Json::Write(Value(LevelingManager::GetMilestoneDataFromSpread(db_)->Get(2))),
              R"({"_level":4,"xp":500,"reward":{"thought_icon":null}})");
}

TEST_F(LevelingTableTest, TextsOfEachLevel) {
    LoadTable();
    EXPECT_EQ(leveling_->Headline(2), "h2");
    EXPECT_EQ(leveling_->HeadlineImage(3), "t3");
    EXPECT_EQ(leveling_->VoiceOver(4), "v4");
    EXPECT_EQ(leveling_->AutoQuestLength(1), 3);  // level 2's; the level-1 row is not read
    // The last level answers with its own row, while level 5 throws below.
    EXPECT_EQ(leveling_->AutoQuestLength(4), 5);
    EXPECT_EQ(Json::Write(Value(LevelingManager::GetLevelDataFromSpread(db_)->Get(0))),
              R"({"_level":2,"auto_quest_length":3,"headline":"h2","texture":"t2",)"
              R"("voice_over":"v2"})");
    // Levels without a row of their own have no text to fall back on. AutoQuestLength stays out of
    // this loop because it does answer for level 1.
    for (int32_t level : {0, 1, 5}) {
        SCOPED_TRACE(level);
        EXPECT_THROW(leveling_->Headline(level), ArgumentException);
        EXPECT_THROW(leveling_->HeadlineImage(level), ArgumentException);
        EXPECT_THROW(leveling_->VoiceOver(level), ArgumentException);
    }
    EXPECT_THROW(leveling_->AutoQuestLength(5), ArgumentException);
    EXPECT_EQ(leveling_->GetXpRequiredForLevel(-3), 0);
}

TEST_F(LevelingTableTest, EqualThresholdsAreAFullBand) {
    // Levels 3 and 4 both start at 250, so the band is 0 wide. A plain 0 / 0 in floating point
    // would give NaN, which equals nothing, so the full bar has to be a case of its own.
    LoadTable("3,4,250,0,0,0,n/a,0,5,h4,t4,v4\n");
    EXPECT_EQ(leveling_->ComputeProgressPercentage(At(3, 250)), 100.0f);
    EXPECT_EQ(leveling_->ComputeProgressFraction(At(3, 250)), "0 / 0");
}

TEST_F(LevelingTableTest, ALevelRowWithoutATextRaises) {
    struct Case {
        const char* row;
        const char* error;
    };
    // Both n/a and a blank cell count as a missing text.
    const Case cases[] = {
        {"3,4,500,0,0,0,n/a,0,5,n/a,t4,v4\n", "Leveling: level 4 has no headline"},
        {"3,4,500,0,0,0,n/a,0,5,h4,,v4\n", "Leveling: level 4 has no texture"},
        {"3,4,500,0,0,0,n/a,0,5,h4,t4,n/a\n", "Leveling: level 4 has no voice over"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // Each round lists its sheets afresh, or the Leveling sheet of the round before would
        // still be there.
        listed_.clear();
        AddResourcesSheet(StandardResources());
        AddSheet("Leveling", std::string(kHeader) + "0,2,100,0,0,0,n/a,0,1,h,t,v\n" + c.row);
        ASSERT_TRUE(Load());
        try {
            // The load accepts the incomplete row; the error comes when the manager is built from
            // it.
            LevelingManager leveling(db_);
            ADD_FAILURE() << "no error";
        } catch (const KeyNotFoundException& e) {
            EXPECT_EQ(std::string(e.what()), c.error);
        }
    }
}

class LevelingSheetTest : public test::EconomySheetsFixture {};

TEST_F(LevelingSheetTest, MissingSheetRaises) {
    AddConversionsSheet();
    ASSERT_TRUE(Load());
    // The variable needs its name: without one, the statement would declare a new variable called
    // db_ instead of passing the database in.
    EXPECT_THROW(LevelingManager leveling(db_), KeyNotFoundException);
    EXPECT_TRUE(
        log_.Contains(platform::LogLevel::Error, "Cannot find database with sheet name: Leveling"));
}

}  // namespace
}  // namespace town
