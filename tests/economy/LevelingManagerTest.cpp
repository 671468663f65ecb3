// The level table from "Leveling": milestones, XP bands and level-up rewards.
#include <gtest/gtest.h>

#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "support/EconomySheets.h"

namespace town {
namespace {

class LevelingManagerTest : public test::EconomySheetsFixture {
  protected:
    void SetUp() override {
        EconomySheetsFixture::SetUp();
        LoadStandardSheets();
        MakeGame();
    }
};

TEST_F(LevelingManagerTest, MilestonesSkipLevelOneRows) {
    EXPECT_EQ(leveling_->Milestones().size(), 5u);
    EXPECT_EQ(leveling_->MaxLevel(), 6);
    struct Case {
        int32_t level;
        int32_t xp;
    };
    for (const Case& c : {Case{1, 0}, Case{2, 100}, Case{3, 250}, Case{6, 2000}, Case{7, 0}})
        EXPECT_EQ(leveling_->GetXpRequiredForLevel(c.level), c.xp) << c.level;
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
    const Case cases[] = {
        {2, 249, {}}, {2, 250, {30}}, {2, 575, {30, 40}}, {1, 100, {20}}, {6, 99999, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.oldLevel) + "/" + std::to_string(c.newXp));
        std::vector<int32_t> coins;
        for (const RewardPtr& reward :
             leveling_->GetLevelUpRewards(*game_->simulation, c.oldLevel, c.newXp))
            coins.push_back(reward->ResourceAmounts()->at(3));
        EXPECT_EQ(coins, c.coins);
    }
}

TEST_F(LevelingManagerTest, SpecialRewardItemJoinsItsSection) {
    AddSheet("Leveling",
             "i_id,i_level,i_xp,i_reward jelly,i_reward gold,i_reward special amount,"
             "s_reward special type,i_reward special did,i_max autoquest length,s_headline,"
             "s_texture,s_voice over\ncolumns\n"
             "0,2,10,0,0,2,buildings,412,1,h,t,v\n"
             "1,3,20,0,5,3,resources,100,1,h,t,v\n"
             "2,4,30,0,0,0,n/a,0,1,h,t,v\n");
    listed_.erase(listed_.begin(), listed_.end() - 1);
    ASSERT_TRUE(Load());
    ListPtr records = LevelingManager::GetMilestoneDataFromSpread(db_);
    EXPECT_EQ(Json::Write(Value(records)),
              R"([{"_level":2,"xp":10,"reward":{"thought_icon":null,"buildings":{"412":2}}},)"
              R"({"_level":3,"xp":20,"reward":{"thought_icon":null,"resources":{"3":5,"100":3}}},)"
              R"({"_level":4,"xp":30,"reward":{"thought_icon":null}}])");
}

class LevelingSheetTest : public test::EconomySheetsFixture {};

TEST_F(LevelingSheetTest, MissingSheetRaises) {
    AddConversionsSheet();
    ASSERT_TRUE(Load());
    EXPECT_THROW(LevelingManager leveling(db_), KeyNotFoundException);
}

}  // namespace
}  // namespace town
