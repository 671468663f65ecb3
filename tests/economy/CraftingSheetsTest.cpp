// The crafting sheets read from fixtures: recipes, cookbooks and slot tables with their edge rows.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "platform/services/Random.h"
#include "support/EconomySheets.h"

namespace town {
namespace {

using platform::LogLevel;

// Reads CSV fixtures from the source tree, loads them as economy sheets beside a few small helper
// sheets, and checks the recipes, cookbooks and slot tables built from them. Most of the tests
// call LoadFixtures, then MakeGame, and after that query crafting_; the one about a repeated
// ingredient builds its own CraftingManager on db_ instead. Rows dropped for a repeated did are
// checked twice: by the values that stay and by the collision text in log_.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(TOWN_SOURCE_DIR) + "/tests/economy/fixtures/" + name);
    std::stringstream text;
    // Copies the whole file in one go. A file that can't be opened yields an empty string here,
    // not an error.
    text << in.rdbuf();
    return text.str();
}

class CraftingSheetsTest : public test::EconomySheetsFixture {
  protected:
    // The fixture sheets over the standard resources, with the resource rush factor 0.01.
    void LoadFixtures(const std::string& recipes = "Recipes.csv") {
        AddFrame("IconMoney_1.png", 20, 20);
        AddFrame("IconXP_1.png", 30, 30);
        AddFrame("apple.png", 100, 50);
        AddResourcesSheet(StandardResources());
        AddStoreOrderSheet("0,1,Food,Fruit\n");
        AddSheet("Conversions", Fixture("Conversions.csv"));
        AddLevelingSheet();
        AddSheet("Recipes", Fixture(recipes));
        AddSheet("CraftBuildings", Fixture("CraftBuildings.csv"));
        AddSheet("ProductionSlots", Fixture("ProductionSlots.csv"));
        // ASSERT_TRUE needs a void function, and on failure it leaves just this helper: the
        // calling test goes on running.
        ASSERT_TRUE(Load());
    }
    static std::string Write(const Value& value) { return Json::Write(value); }
};

TEST_F(CraftingSheetsTest, RecipeRowsBecomeRecipes) {
    LoadFixtures();
    MakeGame();
    // The recipes are 100, 7 and 102; the second row for 100 adds none.
    ASSERT_EQ(crafting_->Recipes().size(), 3u);

    const CraftingRecipe& pie = *crafting_->GetRecipeById(100);
    EXPECT_EQ(pie.buildingId, 20);  // the first row of the repeated did stays
    EXPECT_EQ(pie.recipeName, "Apple pie");
    EXPECT_EQ(pie.craftDescription, std::nullopt);     // ""
    EXPECT_EQ(pie.startSoundImmediate, std::nullopt);  // "n/a"
    EXPECT_EQ(pie.readySoundImmediate, "ding");
    EXPECT_EQ(pie.developmentDisplayStates,
              (std::map<std::string, std::string>{{"started", "grow"}}));
    // Without a bonus: one bucket with its summary.
    ASSERT_NE(pie.rewardDefinition->Summary(), nullptr);
    EXPECT_EQ(Write(Value(pie.rewardDefinition->ToDict())), R"({"resources":{"5":4,"100":2}})");
    // 3600 s at factor 0.01 and base 2: ceil(log2(37)) = 6.
    EXPECT_EQ(Write(Value(pie.rushCost->ToDict())), R"({"2":6})");
    // The expected text comes from the same formatter, so the test pins the 3600 seconds and not
    // the wording.
    EXPECT_EQ(pie.displayedCraftTime, MVUtils::DurationToString(3600));
    EXPECT_TRUE(log_.Contains(LogLevel::Error,
                              "Recipe Collision!\nOld=[CraftingRecipe (productId=100, "
                              "receipName=Apple pie)]\nNew=[CraftingRecipe "
                              "(productId=100, receipName=Second pie)]"));

    const CraftingRecipe& tart = *crafting_->GetRecipeById(7);
    EXPECT_EQ(tart.recipeTag, "recipe_7");
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "No recipe tag! Using default."));
    EXPECT_EQ(tart.productGroup, std::nullopt);
    // Ingredient 3 is -1; ingredient 4 still counts.
    EXPECT_EQ(Write(Value(tart.cost->ToDict())), R"({"100":1,"3":2,"104":4})");
    // One bonus: a one-bucket weighted list without a summary.
    EXPECT_EQ(tart.rewardDefinition->Summary(), nullptr);
    // This reads the records straight from the sheet, because the bonus list of a recipe has no
    // summary to compare. The expected JSON is parsed and written again so that both sides format
    // numbers such as 1.0 alike.
    ListPtr records = CraftingManager::GetRecipeDataFromSpread(db_);
    EXPECT_EQ(Write(records->Get(1).AsDictionary()->Get("reward")),
              Write(Json::Parse(
                  R"({"cdf":[{"p":1.0,"value":{"resources":{"5":1,"7":1,"2001":{"5":0.2}}}}]})")));
}

TEST_F(CraftingSheetsTest, ARepeatedIngredientStopsTheLoadNamingRecipeAndResource) {
    LoadFixtures("RecipesRepeatedIngredient.csv");
    try {
        // Built directly, without MakeGame, so that the exception from the constructor can be
        // caught and its text compared. An exception of another type passes this catch and fails
        // the test.
        CraftingManager crafting(db_);
        FAIL() << "loaded";
    } catch (const ArgumentException& e) {
        EXPECT_EQ(std::string(e.what()), "Recipe 100: resource 3 given twice in its ingredients");
    }
}

TEST_F(CraftingSheetsTest, BonusOddsLeaveNoBonusInTheRestOfTheCrafts) {
    LoadFixtures();
    MakeGame();
    RewardDefinition& jam = *crafting_->GetRecipeById(102)->rewardDefinition;
    // A fixed seed makes the 10000 draws repeat from run to run, so the count below doesn't vary
    // by chance.
    platform::Random::Shared().Seed(7);
    int withoutBonus = 0;
    const int crafts = 10000;
    for (int i = 0; i < crafts; ++i) {
        RewardPtr reward = jam.GenerateReward(*game_->simulation, true);
        // A craft counts as one without a bonus when 2001 has no entry at all; an entry with
        // amount 0 would count as a bonus.
        if (!reward->ResourceAmounts()->count(2001)) ++withoutBonus;
    }
    // The odds leave 1 - 0.3 = 0.7, so 7000 of 10000 crafts. The standard deviation is about 46,
    // which puts the tolerance of 200 beyond four deviations.
    EXPECT_NEAR(withoutBonus, 7000, 200);  // odds 0.2 + 0.1
}

TEST_F(CraftingSheetsTest, CookbooksReadTheFirstRowsColumnCount) {
    LoadFixtures();
    MakeGame();
    ASSERT_EQ(crafting_->Cookbooks().size(), 3u);
    const CraftingCookbook& one = *crafting_->GetCookbookById(1);
    EXPECT_EQ(one.GetRecipes(), (std::vector<int32_t>{100}));  // -5 skipped, column 3 not read
    EXPECT_EQ(one.backgroundColor, (std::vector<int32_t>{10, 20, 30}));
    EXPECT_EQ(one.sessionActionId, "menu_one");
    EXPECT_EQ(one.recipeSlotTexture, "slot.png");
    EXPECT_EQ(one.buttonIcon, std::nullopt);
    EXPECT_EQ(one.music, std::nullopt);
    // The second row says 3 columns; the first row's 2 hold for every row.
    const CraftingCookbook& two = *crafting_->GetCookbookById(2);
    // The order counts too: the ids stay as 102, 100 and aren't sorted.
    EXPECT_EQ(two.GetRecipes(), (std::vector<int32_t>{102, 100}));
    EXPECT_EQ(two.buttonIcon, "button.png");
    EXPECT_EQ(two.music, "tune");
    // An unknown cookbook id throws, unlike an unknown building in the slot tables, which answers
    // -1 or null.
    EXPECT_THROW(crafting_->GetCookbookById(9), KeyNotFoundException);
}

TEST_F(CraftingSheetsTest, SlotTablesPriceEachFurtherSlot) {
    LoadFixtures();
    MakeGame();
    // Building 20: 2 starting slots, the pair (-1, 99) skipped, so costs [{"3":50}, {"2":5}].
    EXPECT_TRUE(crafting_->HasInitialSlots(20));
    EXPECT_EQ(crafting_->GetInitialSlots(20), 2);
    // The maximum is the starting slots plus one for each cost kept: 2 + 2 = 4.
    EXPECT_EQ(crafting_->GetMaxSlots(20), 4);
    EXPECT_EQ(crafting_->GetInitialSlots(99), -1);
    EXPECT_EQ(crafting_->GetMaxSlots(99), -1);
    EXPECT_EQ(crafting_->GetSlotExpandCost(99, 0), nullptr);
    struct Case {
        int32_t slot;
        const char* cost;  // "" for none
    };
    // The price index is the slot minus the 2 starting slots: slot 2 gives 0, slot 3 gives 1, and
    // slot 4 gives 2, past the last cost, so null. Slot 1 lies below the starting count and still
    // gets the first price.
    for (const Case& c :
         {Case{1, R"({"3":50})"}, Case{2, R"({"3":50})"}, Case{3, R"({"2":5})"}, Case{4, ""}}) {
        SCOPED_TRACE(c.slot);
        CostPtr cost = crafting_->GetSlotExpandCost(20, c.slot);
        EXPECT_EQ(cost ? Write(Value(cost->ToDict())) : "", c.cost);
    }
    EXPECT_EQ(crafting_->GetMaxSlots(21), 4);
    // The later table for did 20 would give 9 starting slots and 9 + 3 = 12 in all; the 2 and 4
    // checked above show that the first table stays.
    EXPECT_TRUE(log_.Contains(LogLevel::Error,
                              "Crafting Production Slot Table Collision!\nOld=[ProductionSlotTable "
                              "(did=20, initSlots=2, costs=[{\"3\":50},{\"2\":5}])]\nNew="
                              "[ProductionSlotTable (did=20, initSlots=9, costs=[{\"3\":1},"
                              "{\"3\":1},{\"3\":1}])]"));
}

}  // namespace
}  // namespace town
