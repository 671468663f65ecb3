// Rolling reward definitions in a small world: filters, consolation, the cap, icons, draw order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/RewardDefinition.h"
#include "foundation/ConstantGenerator.h"
#include "foundation/Json.h"
#include "support/EconomySheets.h"
#include "support/LogCapture.h"
#include "support/ScriptedGenerator.h"
#include "support/ScriptedRandom.h"

namespace town {
namespace {

using platform::LogLevel;

// Resources: 2 premium (icon_jelly), 3 coins (IconMoney_1), 4 level, 5 XP (IconXP_1), 200
// berries (berries). Recipes, each making its own did: 101 from coins; 102 from level 10; 103
// from berries, which no unlocked recipe makes; 104 and 105 from coins. The player is level 5.
class RewardRollTest : public test::EconomySheetsFixture {
  protected:
    static constexpr uint64_t kFarFuture = 4'000'000'000'000ull;

    // The order matters: frames and sheets are added before Load reads them, and the game is made
    // from the loaded data. Amounts and the cap are set last, because they live in objects that
    // MakeGame creates.
    void SetUp() override {
        test::EconomySheetsFixture::SetUp();
        AddFrame("icon_jelly.png", 10, 10);
        AddFrame("IconMoney_1.png", 20, 20);
        AddFrame("IconXP_1.png", 30, 30);
        AddFrame("berries.png", 40, 40);
        // Resource 4 is given no texture, which the icon test relies on when it expects no icon
        // for it.
        AddResourcesSheet({{2, "Glimmer", "hard_currency", "icon_jelly.png"},
                           {3, "Coins", "soft_currency", "IconMoney_1.png"},
                           {4, "Level", "level"},
                           {5, "XP", "xp", "IconXP_1.png"},
                           {200, "Berries", "n/a", "berries.png"}});
        AddStoreOrderSheet("0,1,Food,Fruit,n/a,n/a\n");
        AddConversionsSheet();
        AddLevelingSheet();
        AddRecipesSheet({{101, "Fruit", 1, {{3, 10}}},
                         {102, "Fruit", 1, {{3, 10}}, 10},
                         {103, "Fruit", 1, {{200, 1}}},
                         {104, "Fruit", 1, {{3, 10}}},
                         {105, "Fruit", 1, {{3, 10}}}});
        // A fatal failure in SetUp keeps gtest from running the test body, so no test works with a
        // missing game.
        ASSERT_TRUE(Load());
        MakeGame();
        // The level is held as an amount of resource 4, so 5 earned and 0 spent puts the player
        // below recipe 102's level of 10.
        resources_->LoadResources(Json::Parse(R"([{"did": 4, "amount_earned": 5,
            "amount_spent": 0, "amount_purchased": 0}])")
                                      .AsList());
        // A borrowed pointer: game_ keeps ownership, so it is valid only as long as that game
        // holds its simulation.
        simulation_ = game_->simulation.get();
        simulation_->rewardCap->Reset(0, 0, kFarFuture);
    }

    static RewardDefinitionPtr Def(const std::string& json) {
        return RewardDefinition::FromObject(Json::Parse(json));
    }
    RewardPtr Roll(const std::string& json, bool force) {
        return Def(json)->GenerateReward(*simulation_, force);
    }

    Simulation* simulation_ = nullptr;
};

// A null reward means that no bucket was hit. It differs from the empty reward that a hit bucket
// gives when its contents are filtered out, so callers have to handle both.
TEST_F(RewardRollTest, ConstantBucketsAndNullDraws) {
    // The single bucket has probability 1 and constant generators, so the result is the same for
    // whatever the random source draws, and no float needs fixing here.
    RewardDefinitionPtr ten = Def(R"({"resources": {"3": 10}, "buildings": {"412": 0}})");
    for (int i = 0; i < 5; ++i) {
        RewardPtr reward = ten->GenerateReward(*simulation_, false);
        ASSERT_NE(reward, nullptr);
        EXPECT_EQ(*reward->ResourceAmounts(), (AmountMap{{3, 10}}));
        EXPECT_EQ(*reward->BuildingAmounts(), (AmountMap{{412, 0}}));  // zero counts kept
    }

    // Buckets summing to less than 1: a draw past them gives no reward at all.
    RewardDefinitionPtr half = Def(R"({"cdf": [{"p": 0.5, "value": {"resources": {"3": 10}}}]})");
    test::ScriptedRandom::NextFloatIn(0.6f, 0.7f);
    EXPECT_EQ(half->GenerateReward(*simulation_, false), nullptr);
    test::ScriptedRandom::NextFloatIn(0.1f, 0.2f);
    ASSERT_NE(half->GenerateReward(*simulation_, false), nullptr);
}

TEST_F(RewardRollTest, NothingReceivableGivesTheConsolationReward) {
    // Owning 101 beforehand leaves the definition with nothing to grant, which is what leads to
    // the consolation path.
    simulation_->craftManager->UnlockRecipe(101, *game_);
    RewardDefinitionPtr owned =
        Def(R"({"summary": {"random_land": true, "thought_icon": "x"}, "recipes": {"101": 1}})");
    RewardPtr reward = owned->GenerateReward(*simulation_, true, false);
    ASSERT_NE(reward, nullptr);
    // The summary's random_land is carried into the consolation reward, but its thought_icon "x"
    // is dropped.
    EXPECT_TRUE(reward->RandomLand());
    EXPECT_EQ(reward->ThoughtIcon(), std::nullopt);
    EXPECT_TRUE(reward->ResourceAmounts()->empty());
    EXPECT_TRUE(reward->RecipeUnlocks()->empty());

    // The four-argument form hands back the given object itself.
    auto given = std::make_shared<Reward>();
    // Both checks compare pointers, so an equal copy would fail. An empty "resources" object
    // counts as nothing receivable, just like a recipe that is already owned.
    EXPECT_EQ(owned->GenerateReward(*simulation_, given, true, false), given);
    EXPECT_EQ(Def(R"({"resources": {}})")->GenerateReward(*simulation_, given, false, true), given);
}

TEST_F(RewardRollTest, RecipeFilters) {
    // Two separate reasons to refuse a recipe: 104 is already unlocked, 105 is merely reserved.
    simulation_->craftManager->UnlockRecipe(104, *game_);
    simulation_->craftManager->ReserveRecipe(105);
    struct Case {
        const char* name;
        const char* recipes;
        bool force;
        IdList granted;
    };
    // Force lifts the check that a recipe's ingredients can be made, so 103 passes with it and
    // fails without. It doesn't lift the others: 104, 105 and 102 are refused although force is
    // true. The amount acts as a yes or no, so 0 grants nothing and 2 grants 101 once.
    const Case cases[] = {
        {"unknown", R"({"999": 1})", false, {}},
        {"amount 0", R"({"101": 0})", false, {}},
        {"unlocked", R"({"104": 1})", true, {}},
        {"reserved", R"({"105": 1})", true, {}},
        {"below level", R"({"102": 1})", true, {}},
        {"unmakeable unforced", R"({"103": 1})", false, {}},
        {"unmakeable forced", R"({"103": 1})", true, {103}},
        {"makeable", R"({"101": 2})", false, {101}},
        {"in roll order", R"({"103": 1, "999": 1, "101": 1})", true, {103, 101}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so that a warning from one roll can't satisfy the check of the
        // next.
        test::LogCapture log;
        RewardPtr reward = Roll(std::string(R"({"recipes": )") + c.recipes + "}", c.force);
        ASSERT_NE(reward, nullptr);
        EXPECT_EQ(*reward->RecipeUnlocks(), c.granted);
        const bool warned =
            log.Contains(LogLevel::Warning,
                         "missing recipe: 999! make sure this is a recipe and NOT a resource id");
        // Compared both ways: the warning has to appear when 999 was rolled and must be absent
        // otherwise. In the last case the unknown recipe is skipped without stopping 101, which is
        // rolled after it.
        EXPECT_EQ(warned, std::string(c.recipes).find("999") != std::string::npos);
    }
}

TEST_F(RewardRollTest, OwnedMoviesAndCostumesAreSkipped) {
    // Ownership sits in two places: movies with the simulation's manager, costumes with the
    // game's.
    simulation_->movieManager->UnlockMovie(7);
    game_->costumeManager->UnlockCostume(11);
    RewardPtr reward = Roll(
        R"({"movies": {"7": 1, "8": 1, "9": 0}, "costumes": {"11": 1, "12": 3, "13": 0}})", false);
    // 7 is owned and 9 has amount 0, which leaves 8. Costume 12 is rolled with amount 3 but listed
    // once, because these lists hold ids and not counts.
    EXPECT_EQ(*reward->MovieUnlocks(), (IdList{8}));
    EXPECT_EQ(*reward->CostumeUnlocks(), (IdList{12}));

    // Owned ones alone leave nothing to grant.
    RewardPtr none = Roll(R"({"movies": {"7": 1}, "costumes": {"11": 1}})", false);
    EXPECT_TRUE(none->MovieUnlocks()->empty());
    EXPECT_TRUE(none->CostumeUnlocks()->empty());
}

TEST_F(RewardRollTest, TheCapCutsUnforcedRollsAndPaysCoins) {
    struct Case {
        const char* resources;
        bool force;
        AmountMap rolled;
    };
    // With the cap reset to 990 there is room for 10 more premium units. A roll of 20 keeps 10,
    // and the 10 cut away are paid as 25 coins, added to coins already rolled: 5 + 25 = 30. A
    // forced roll keeps all 20 and pays no coins.
    const Case cases[] = {
        {R"({"2": 20})", false, {{2, 10}, {3, 25}}},
        {R"({"2": 20, "3": 5})", false, {{2, 10}, {3, 30}}},
        {R"({"2": 20})", true, {{2, 20}}},
        {R"({"2": 10})", false, {{2, 10}}},  // within the allowance: nothing cut, no coins
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resources);
        test::LogCapture log;
        // Reset inside the loop, so that each case starts with the same room of 10, whatever the
        // roll before it used up.
        simulation_->rewardCap->Reset(990, 0, kFarFuture);
        RewardPtr reward = Roll(std::string(R"({"resources": )") + c.resources + "}", c.force);
        EXPECT_EQ(*reward->ResourceAmounts(), c.rolled);
    }
}

TEST_F(RewardRollTest, ThoughtIconInference) {
    struct Case {
        const char* resources;
        bool infer;
        std::optional<std::string> icon;
    };
    // The order of the keys doesn't decide the icon. Coins win over XP listed before them, berries
    // win over coins, and premium currency wins over coins and XP. XP gives its icon when it
    // stands alone.
    const Case cases[] = {
        {R"({"5": 10, "3": 5})", true, "IconMoney_1.png"},
        {R"({"3": 5, "200": 1})", true, "berries.png"},
        {R"({"5": 10})", true, "IconXP_1.png"},
        {R"({"3": 5, "2": 1, "5": 1})", true, "icon_jelly.png"},
        {R"({"4": 1})", true, std::nullopt},
        {R"({"3": 5, "200": 1})", false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resources);
        // The flag right after the simulation switches icon inference here, but in the
        // two-argument call made by Roll the same position means force. Mixing up the two forms
        // still compiles.
        RewardPtr reward = Def(std::string(R"({"resources": )") + c.resources + "}")
                               ->GenerateReward(*simulation_, c.infer, true);
        EXPECT_EQ(reward->ThoughtIcon(), c.icon);
    }
    // The summary's icon wins over inference.
    RewardPtr named = Def(R"({"resources": {"200": 1}, "thought_icon": "icon_pie"})")
                          ->GenerateReward(*simulation_, true, true);
    // The icon arrives through the computed summary; inference alone would have given berries.png.
    EXPECT_EQ(named->ThoughtIcon(), "icon_pie");
}

TEST_F(RewardRollTest, DrawOrder) {
    // One log is shared by the generators of every map, so draws from different maps end up in a
    // single sequence.
    auto log = std::make_shared<test::DrawLog>();
    // Builds a map with one generator per did, each scripted with a single result and named by
    // part and did, such as "recipes 103".
    auto map = [&](const std::string& part, std::vector<int32_t> dids, const char* result) {
        auto generators = std::make_shared<GeneratorMap>();
        for (int32_t did : dids) {
            (*generators)[did] = std::make_shared<test::ScriptedGenerator>(
                part + " " + std::to_string(did), std::vector<std::optional<std::string>>{result},
                log);
        }
        return generators;
    };
    // Dids are drawn in the order they were added to each map.
    auto bucket = std::make_shared<RewardDefinition::GeneratorBucket>(
        map("resources", {9, 3}, "1"), map("buildings", {412}, "1"),
        map("recipes", {103, 101}, "1"), map("movies", {8}, "1"), map("costumes", {12, 11}, "1"),
        nullptr);
    auto buckets = std::make_shared<RewardDefinition::Buckets>();
    // Probability 1 lets the bucket be hit by whichever float between 0 and 1 is drawn.
    buckets->Add(bucket, 1.0);
    RewardDefinition def(buckets, nullptr);

    // The returned seed is kept to work out the state that the shared source should have after
    // exactly one float.
    const uint64_t seed = test::ScriptedRandom::NextFloatIn(0.0f, 1.0f);
    // Force is needed for 103, whose berries no unlocked recipe makes; without it the granted list
    // below would be shorter.
    RewardPtr reward = def.GenerateReward(*simulation_, true);
    ASSERT_NE(reward, nullptr);
    std::vector<std::string> names;
    for (const test::ScriptedDraw& draw : *log) {
        names.push_back(draw.name);
        // Exactly one draw of the shared source, the bucket's, came before every generator.
        EXPECT_EQ(draw.sharedSource, test::ScriptedRandom::FingerprintAfterFloats(seed, 1))
            << draw.name;
    }
    // Each map with several dids was filled in descending order, so drawing by sorted did would
    // fail here. Changing this order would also change which random values real generators receive
    // from a given seed.
    EXPECT_EQ(names, (std::vector<std::string>{"resources 9", "resources 3", "buildings 412",
                                               "recipes 103", "recipes 101", "movies 8",
                                               "costumes 12", "costumes 11"}));
    // Unlocks are granted in draw order, not sorted.
    EXPECT_EQ(*reward->RecipeUnlocks(), (IdList{103, 101}));
    EXPECT_EQ(*reward->CostumeUnlocks(), (IdList{12, 11}));
}

}  // namespace
}  // namespace town
