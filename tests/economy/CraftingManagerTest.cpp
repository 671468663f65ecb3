// Recipes from their sheet, unlocking and the product sets, and the reward cap.
#include <gtest/gtest.h>

#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "support/EconomySheets.h"

namespace town {
namespace {

using platform::LogLevel;

class CraftingManagerTest : public test::EconomySheetsFixture {
  protected:
    void SetUp() override {
        EconomySheetsFixture::SetUp();
        LoadStandardSheets();
        MakeGame();
    }
    static std::vector<int32_t> Ids(const IdSet& set) { return {set.begin(), set.end()}; }
};

TEST_F(CraftingManagerTest, ReadsRecipesFromTheSheet) {
    ASSERT_EQ(crafting_->Recipes().size(), 5u);
    const CraftingRecipe& jam = *crafting_->GetRecipeById(102);
    EXPECT_EQ(jam.productId, 102);
    EXPECT_EQ(jam.recipeName, "recipe_102");
    EXPECT_EQ(jam.recipeTag, "tag_102");
    EXPECT_EQ(jam.productGroup, "Fruit");
    EXPECT_EQ(jam.groupOrder, 5);
    EXPECT_EQ(jam.craftTime, 60u);
    EXPECT_EQ(jam.buildingId, 700);
    EXPECT_EQ(jam.craftDescription, std::nullopt);
    EXPECT_EQ(Json::Write(Value(jam.cost->ToDict())), R"({"100":3,"2":1})");
    EXPECT_EQ(Json::Write(Value(jam.rewardDefinition->Summary()->ToDict()->Get("resources"))),
              R"({"5":3,"102":1})");
    EXPECT_THROW(crafting_->GetRecipeById(999), KeyNotFoundException);
}

TEST_F(CraftingManagerTest, UnlockingFillsTheSetsAndRoutesATrigger) {
    crafting_->UnlockRecipe(102, *game_);  // needs product 100, not unlocked yet
    EXPECT_EQ(Ids(crafting_->UnlockedProductsShallowCopy()), (std::vector<int32_t>{102}));
    EXPECT_TRUE(crafting_->UnlockedProductsDeepCopy().empty());
    EXPECT_EQ(Ids(crafting_->JellyBasedRecipesCopy()), (std::vector<int32_t>{102}));
    EXPECT_FALSE(crafting_->CanMakeRecipe(102));
    crafting_->UnlockRecipe(100, *game_);
    EXPECT_EQ(Ids(crafting_->UnlockedProductsDeepCopy()), (std::vector<int32_t>{100, 102}));
    EXPECT_TRUE(crafting_->CanMakeRecipe(102));
    EXPECT_EQ(Ids(crafting_->UnlockedRecipesCopy()), (std::vector<int32_t>{102, 100}));

    ASSERT_EQ(observer_->triggers.size(), 2u);
    EXPECT_EQ(observer_->triggers[1]->Type(), "unlockable");
    EXPECT_EQ(Json::Write(Value(observer_->triggers[1]->Data())),
              R"({"unlockable_type":"recipe","unlockable_id":100})");

    crafting_->UnlockRecipe(999, *game_);
    EXPECT_TRUE(log_.Contains(
        LogLevel::Error, "Cannot unlock recipe with id=999 since it was not loaded [properly]"));
    EXPECT_EQ(observer_->triggers.size(), 2u);

    crafting_->ReserveRecipe(104);
    EXPECT_TRUE(crafting_->IsRecipeUnlocked(104));
    EXPECT_EQ(Ids(crafting_->ReservedRecipesCopy()), (std::vector<int32_t>{104}));
    // The shallow products that are consumable resources.
    EXPECT_EQ(resources_->ConsumableProducts(*crafting_), (std::vector<int32_t>{100}));
}

TEST_F(CraftingManagerTest, ComplexRecipes) {
    EXPECT_FALSE(CraftingManager::IsComplexRecipe(*crafting_->GetRecipeById(100)));  // coins only
    EXPECT_TRUE(CraftingManager::IsComplexRecipe(*crafting_->GetRecipeById(101)));
    EXPECT_FALSE(CraftingManager::IsComplexRecipe(*crafting_->GetRecipeById(104)));  // none
    CraftingRecipe ignored = *crafting_->GetRecipeById(101);
    ignored.ignoreRecipeCap = true;
    EXPECT_FALSE(CraftingManager::IsComplexRecipe(ignored));
}

class RecipeSheetTest : public test::EconomySheetsFixture {};

TEST_F(RecipeSheetTest, RepeatedIngredientRaisesAndCollisionsKeepTheFirst) {
    AddRecipesSheet({{100, "Fruit", 1, {{3, 1}, {3, 2}}}});
    ASSERT_TRUE(Load());
    EXPECT_THROW(CraftingManager crafting(db_), ArgumentException);
}

TEST_F(RecipeSheetTest, DuplicateDidLogsACollision) {
    AddRecipesSheet({{100, "Fruit", 1, {}}, {100, "Baked", 2, {}}});
    ASSERT_TRUE(Load());
    CraftingManager crafting(db_);
    EXPECT_EQ(crafting.GetRecipeById(100)->productGroup, "Fruit");
    EXPECT_TRUE(log_.Contains(LogLevel::Error,
                              "Recipe Collision!\nOld=[CraftingRecipe (productId=100, "
                              "receipName=recipe_100)]\nNew=[CraftingRecipe (productId=100, "
                              "receipName=recipe_100)]"));
}

class RewardCapTest : public CraftingManagerTest {
  protected:
    RewardPtr RewardOf(const char* json) {
        return Reward::FromDict(Json::Parse(json).AsDictionary());
    }
    RewardCap& cap() { return *game_->simulation->rewardCap; }
};

TEST_F(RewardCapTest, CutsPremiumCurrencyToThePeriodAllowance) {
    struct Case {
        int32_t counted;
        const char* reward;
        bool cut;
        const char* kept;
        int32_t count;
    };
    const Case cases[] = {
        {990, R"({"resources": {"2": 20, "3": 5}})", true, R"({"2":10,"3":5})", 1000},
        {1000, R"({"resources": {"2": 1}})", true, R"({})", 1000},
        {999, R"({"resources": {"2": 1}})", false, R"({"2":1})", 1000},
        {0, R"({"resources": {"3": 100}})", false, R"({"3":100})", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward);
        cap().Reset(c.counted, 0, MVUtils::EpochTime() + 100);
        RewardPtr reward = RewardOf(c.reward);
        EXPECT_EQ(cap().Filter(*game_->simulation, reward), c.cut);
        EXPECT_EQ(Json::Write(Value(AmountDictionary::ToJSONDict(*reward->ResourceAmounts()))),
                  c.kept);
        EXPECT_EQ(cap().Jelly(), c.count);
    }
    EXPECT_TRUE(
        log_.Contains(LogLevel::Warning, "Hit the JJ Cap - think about increasing the cap!"));
}

TEST_F(RewardCapTest, KeepsComplexRecipesUpToTheCapAndStartsNewPeriods) {
    cap().Reset(0, 3, MVUtils::EpochTime() + 100);
    RewardPtr reward = RewardOf(R"({"recipes": [100, 101, 102, 103]})");
    EXPECT_TRUE(cap().Filter(*game_->simulation, reward));
    EXPECT_EQ(*reward->RecipeUnlocks(), (IdList{100, 101, 102}));
    EXPECT_EQ(cap().Recipes(), 5);
    EXPECT_TRUE(
        log_.Contains(LogLevel::Warning, "Hit the Recipe Cap - think about increasing the cap!"));

    cap().Reset(1000, 5, 1);  // expired: counts restart
    RewardPtr fresh = RewardOf(R"({"resources": {"2": 3}, "recipes": [101]})");
    EXPECT_FALSE(cap().Filter(*game_->simulation, fresh));
    EXPECT_EQ(cap().Jelly(), 3);
    EXPECT_EQ(cap().Recipes(), 1);
    EXPECT_GE(cap().Expiration(), MVUtils::EpochTime() + RewardCap::PERIOD - 1);
    EXPECT_EQ(Json::Write(Value(cap().ToDict())),
              R"({"recipe_count":1,"jelly_count":3,"expiration":)" +
                  std::to_string(cap().Expiration()) + "}");
}

TEST_F(RewardCapTest, RecordsItsCountsOnlyForACountedReward) {
    struct Case {
        const char* reward;
        const char* caps;  // farm "caps" afterwards; empty when nothing was recorded
    };
    const Case cases[] = {
        {R"({"resources": {"2": 5}})", R"({"recipe_count":1,"jelly_count":15,"expiration":9e9})"},
        {R"({"recipes": [101, 100]})", R"({"recipe_count":2,"jelly_count":10,"expiration":9e9})"},
        {R"({"resources": {"2": 995}, "recipes": [101, 102, 103, 103, 103]})",
         R"({"recipe_count":5,"jelly_count":1000,"expiration":9e9})"},
        {R"({"recipes": [100]})", ""},
        {R"({"resources": {"3": 40}})", ""},
    };
    const uint64_t expiration = MVUtils::EpochTime() + 1000;
    std::string expirationText = std::to_string(expiration);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward);
        game_->gameState = Json::Parse(R"({"farm":{}})").AsDictionary();
        cap().Reset(10, 1, expiration);
        cap().Filter(*game_->simulation, RewardOf(c.reward));
        const Value* caps = game_->gameState->Get("farm").AsDictionary()->Find("caps");
        std::string expected = c.caps;
        if (expected.empty()) {
            EXPECT_EQ(caps, nullptr);
            continue;
        }
        expected.replace(expected.find("9e9"), 3, expirationText);
        ASSERT_NE(caps, nullptr);
        EXPECT_EQ(Json::Write(*caps), expected);
        EXPECT_TRUE(game_->m_bNeedsLocalSave);
    }
}

}  // namespace
}  // namespace town
