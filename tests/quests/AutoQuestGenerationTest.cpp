/*
 * These tests check the making of auto quests: which products are picked and how many, what the
 * rewards come to, who asks for them, and how a quest becomes a QuestDefinition. Generate asks the
 * town's database for a quest of one kind, and Definition goes on to parse it. The result depends
 * on the level, the owned amounts, the recent kinds and the shared random source, so a change made
 * in a test affects the calls that follow it. Tests about random draws set the seed for each
 * round; the rest go on from the seed of the fixture.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "content/Cost.h"
#include "foundation/Exception.h"
#include "gui/screens/DialogInputData.h"
#include "quests/AutoQuestTown.h"
#include "quests/QuestDefinition.h"
#include "quests/QuestManager.h"

namespace town::test {
namespace {

using Picks = std::vector<std::pair<int32_t, int32_t>>;
using Level = platform::LogLevel;

// These are product dids, not recipe dids: the pie is product 112, for example, and is made by
// recipe 1003.
constexpr int32_t kTea = 114, kCake = 111, kPie = 112, kSoup = 115;

// The pairs keep the order of the map, which is the order of picking and not of the dids: tea
// (114) comes before cake (111). Comparing the lists therefore checks the order too, and begin()
// is the first product picked.
Picks PicksOf(const AutoQuest& quest) {
    return Picks(quest.m_pRecipes->begin(), quest.m_pRecipes->end());
}

class AutoQuestGenerationTest : public AutoQuestTown {
  protected:
    std::unique_ptr<AutoQuest> Generate(int32_t did) {
        return database().GenerateAutoQuest(game(), did);
    }
    std::shared_ptr<QuestDefinition> Definition(int32_t did) {
        // Resetting the counter gives the definition a known id, whatever quests were made before.
        QuestDefinition::LastAutoQuestId = 500001;
        auto quest = Generate(did);
        return QuestDefinition::ParseAutoQuest(quest.get(), &game());
    }
};

TEST_F(AutoQuestGenerationTest, PicksFollowTheDistributionPassesAndTimeLimit) {
    struct Case {
        const char* name;
        int32_t did;
        int32_t level;
        Picks picks;
    };
    // The number of passes is the picks divided by the categories, rounded to the nearest whole
    // number with halves going to the even one: 5 / 3 = 1.67 gives two passes, 1 / 2 = 0.5 gives
    // none. In the time limit case tea and cake take 130 s together. The cake that crosses the
    // limit is kept, but the soup and the second pass are not reached.
    const Case cases[] = {
        {"3 picks over 3 categories: one pass", 1, 1, {{kTea, 1}, {kCake, 1}, {kSoup, 1}}},
        {"4 over 3: 1.33 is one pass", 2, 1, {{kTea, 1}, {kCake, 1}, {kSoup, 1}}},
        {"5 over 3: two passes", 3, 1, {{kTea, 2}, {kCake, 2}, {kSoup, 2}}},
        {"1 over 2: 0.5 goes to 0", 4, 1, {}},
        // Tea (30 s) then cake (100 s) pass the 120 s limit of level 3 mid-pass.
        {"the limit stops a pass", 3, 3, {{kTea, 1}, {kCake, 1}}},
        {"a recipe whose building is missing is not offered", 14, 1, {{kPie, 1}}},
        {"no category offers a product: the random picks end", 9, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The time limit follows the level, so each case sets its own instead of inheriting the
        // one before.
        SetLevel(c.level);
        auto quest = Generate(c.did);
        // A kind that ends with no picks still gives a quest with an empty list. Null is kept for
        // the case that no character is available.
        ASSERT_NE(quest, nullptr);
        EXPECT_EQ(PicksOf(*quest), c.picks);
        EXPECT_EQ(quest->m_nCharacterDID, 201);
    }
    auto none = Generate(4);
    EXPECT_EQ(none->m_nGoldReward, 0);
    EXPECT_EQ(none->m_nXPReward, 0);
}

TEST_F(AutoQuestGenerationTest, DrawsCoverTheirRangesAndSkipsOnlyWhereAllowed) {
    std::set<int32_t> counts;        // kind 11: 2 to 4 picks of tea
    std::set<int32_t> randomFirst;   // kind 7: tea may be passed over for cake
    std::set<int32_t> pickOneFirst;  // kind 8: tea is pick-one, never passed over
    for (uint64_t seed = 0; seed < 40; ++seed) {
        // One seed serves all three draws below, so their order is part of the result. Fixed seeds
        // make every run give the same sets.
        platform::Random::Shared().Seed(seed);
        counts.insert(Generate(11)->m_pRecipes->at(kTea));
        randomFirst.insert(Generate(7)->m_pRecipes->begin()->first);
        pickOneFirst.insert(Generate(8)->m_pRecipes->begin()->first);
    }
    // Comparing whole sets checks both sides: no value outside the range turns up, and each value
    // inside it does within the 40 seeds.
    EXPECT_EQ(counts, (std::set<int32_t>{2, 3, 4}));
    EXPECT_EQ(randomFirst, (std::set<int32_t>{kTea, kCake}));
    EXPECT_EQ(pickOneFirst, (std::set<int32_t>{kTea}));
}

TEST_F(AutoQuestGenerationTest, OwnedProductsTurnUnownedAndPickOneRepeatsItsFirst) {
    // Owned tea (2) and unowned cake: tea, cake, tea (now unowned), then either.
    SetAmount(kTea, 2);
    for (uint64_t seed = 0; seed < 10; ++seed) {
        platform::Random::Shared().Seed(seed);
        // The quest has to be held in a variable, because picks refers to a map it owns.
        const auto quest = Generate(5);
        const AmountMap& picks = *quest->m_pRecipes;
        EXPECT_EQ(picks.begin()->first, kTea);
        // After tea, cake and tea one pick is open, so the result is three teas and one cake or
        // two of each. Only the lower bounds and the sum of 4 are fixed.
        EXPECT_GE(picks.at(kTea), 2);
        EXPECT_GE(picks.at(kCake), 1);
        EXPECT_EQ(picks.at(kTea) + picks.at(kCake), 4);
    }
    // Picking uses up the owned amounts only in its own reckoning; after ten quests the game still
    // has both teas.
    EXPECT_EQ(game().resourceManager->Resources().at(kTea)->Amount(), 2);  // the game's stays

    // Three passes: the pick-one category asks three times for its first product.
    const auto quest = Generate(6);
    ASSERT_EQ(quest->m_pRecipes->size(), 2u);
    // Which product the pick-one category takes is left to chance, so it is read as the first
    // entry instead of by name. Having only two entries shows that the later passes brought in no
    // other product.
    EXPECT_EQ(quest->m_pRecipes->begin()->second, 3);
    EXPECT_EQ(quest->m_pRecipes->at(kSoup), 3);
}

TEST_F(AutoQuestGenerationTest, RewardsAreSizedFromCostsAndProductRewards) {
    // The worth of one premium unit in gold is read from the game, so the sums below follow the
    // game's data.
    const float g = GoldConversion();
    struct Case {
        int32_t recipe;
        float gold;
        int32_t xp;
    };
    // An ingredient counts at the worth of its own recipe: a cake is 10 / 2 + 4 = 9 gold, so the
    // two cakes in a pie give 18. Experience adds up likewise, with 1 for the pie and 3 for each
    // cake making 7.
    const Case cases[] = {
        {1002, 10.0f / 2 + 4, 3},         // coins / two units, plus the cake's gold
        {1003, 2 * 9.0f + g, 1 + 2 * 3},  // two cakes, plus one premium unit
        {1005, 5.0f, 3},                  // no cost and no building: the tea's gold
        {1006, 4 * g, 0},                 // no cost but a building: nearest(1 / 0.25) premium
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipe);
        const auto recipe = *game().services.crafting->RecipeById(c.recipe);
        EXPECT_FLOAT_EQ(AutoQuestDatabase::GetGoldForCraftingRecipe(game(), recipe), c.gold);
        EXPECT_EQ(AutoQuestDatabase::GetXpForCraftingRecipe(game(), recipe), c.xp);
    }
    // Without a reward definition one craft is one unit; without a cost the cost is empty.
    AutoQuestDatabase::Recipe bare;
    bare.productId = kTea;
    EXPECT_FLOAT_EQ(AutoQuestDatabase::GetGoldForCraftingRecipe(game(), bare), 5.0f);
    EXPECT_EQ(AutoQuestDatabase::GetXpForCraftingRecipe(game(), bare), 3);
    // The 7 coins count as they are, the two premium units are converted, and the cake is worth 9
    // as above. Product 102 adds nothing to the expected sum.
    Cost cost(std::make_shared<AmountMap>(AmountMap{{3, 7}, {2, 2}, {kCake, 1}, {102, 5}}));
    EXPECT_FLOAT_EQ(AutoQuestDatabase::GetGoldForCost(game(), &cost), 7 + 2 * g + 9);
    EXPECT_FLOAT_EQ(AutoQuestDatabase::GetGoldForCost(game(), nullptr), 0.0f);

    // Tea's 5 gold and 3 experience at 0.5: 2.5 and 1.5 go to the even 2.
    auto half = Generate(10);
    EXPECT_EQ(half->m_nGoldReward, 2);
    EXPECT_EQ(half->m_nXPReward, 2);
    // Two gold bars of 2e9 experience each hold at the int32 limit instead of wrapping.
    EXPECT_EQ(Generate(13)->m_nXPReward, std::numeric_limits<int32_t>::max());
}

TEST_F(AutoQuestGenerationTest, CharactersAndAvailability) {
    // A known kind with nobody to ask for it gives null and an error in the log, whereas an
    // unknown did raises.
    EXPECT_EQ(Generate(12), nullptr);
    EXPECT_TRUE(log->Contains(
        Level::Error,
        "AutoQuestDatabase | GenerateAutoQuest: No available character for quest id 12."));
    EXPECT_THROW(Generate(77), KeyNotFoundException);
    // 201 was used for kind 4 and 203 is absent: the second pass takes 201 again.
    database().AddPreviousAutoQuests(4, 201);
    // Being recently used does not stop a kind from being generated by its did. It only makes the
    // kind unavailable, as the check for kind 4 below shows.
    EXPECT_EQ(Generate(4)->m_nCharacterDID, 201);

    EXPECT_TRUE(database().IsAutoQuestAvailable(game(), 1));
    EXPECT_FALSE(database().IsAutoQuestAvailable(game(), 4));   // recently used
    EXPECT_FALSE(database().IsAutoQuestAvailable(game(), 12));  // nobody present
    EXPECT_FALSE(database().IsAutoQuestAvailable(game(), 9));   // nothing craftable
    EXPECT_FALSE(database().IsAutoQuestAvailable(game(), 77));
    for (uint64_t seed = 0; seed < 10; ++seed) {
        platform::Random::Shared().Seed(seed);
        // The choice among the kinds is random, so the test asks only that whatever was chosen
        // passes the same availability check.
        const auto next = database().GenerateNextAutoQuest(game());
        ASSERT_NE(next, nullptr);
        EXPECT_TRUE(database().IsAutoQuestAvailable(game(), next->m_nDID));
    }
}

TEST_F(AutoQuestGenerationTest, TheQuestObjectMatchesItsGoldenAndItsPrompts) {
    QuestDefinition::LastAutoQuestId = 500001;
    auto quest = Generate(1);
    // The experience of 6 is 3 for the tea and 3 for the cake, as the soup has no reward. The gold
    // is taken from the quest itself because it depends on the currency conversion.
    EXPECT_EQ(quest->ToString(),
              "AutoQuest | did: 1 characterDID: 201 m_nRecipes: { did: 114, count: 1 },"
              "{ did: 111, count: 1 },{ did: 115, count: 1 }, goldReward: " +
                  std::to_string(quest->m_nGoldReward) +
                  " xpReward: 6 name: Bake description: Bring the baker's goods");
    const DictPtr object = QuestDefinition::AutoQuestObject(*quest, game());
    // Both sides are written by the same Json code, so the layout of the fixture file does not
    // matter.
    EXPECT_EQ(Json::Write(Value(object)), Json::Write(Json::Parse(AutoQuestFixture("quest.json"))));

    auto definition = QuestDefinition::ParseAutoQuest(quest.get(), &game());
    ASSERT_NE(definition, nullptr);
    // The three picks have a chunk each, and the all-done chunk is the fourth.
    EXPECT_EQ(definition->End().Chunks.size(), 4u);
    EXPECT_EQ(QuestDefinition::ParseAutoQuest(nullptr, &game()), nullptr);
    EXPECT_EQ(QuestDefinition::ParseAutoQuest(quest.get(), nullptr), nullptr);

    // The functions below get only the game and an id, so the definition is registered first. The
    // id 500002 was never added and gives null.
    game().questManager->AddQuestDefinition(definition);
    auto intro = QuestDefinition::RecreateAutoQuestIntroInputData(game(), 500001);
    auto outro = QuestDefinition::RecreateAutoQuestOutroInputData(game(), 500001);
    ASSERT_NE(intro, nullptr);
    ASSERT_NE(outro, nullptr);
    EXPECT_EQ(intro->SequenceId(), 10002u);
    EXPECT_EQ(outro->SequenceId(), 10003u);
    EXPECT_EQ(Json::Write(Value(QuestDefinition::StartInputPrompts.at(500001))),
              R"({"type":"character","character_icon":"portrait_auto_quest","text":"Hello"})");
    EXPECT_EQ(Json::Write(Value(QuestDefinition::CompleteInputPrompts.at(500001))),
              R"({"type":"character","character_icon":"portrait_auto_quest","text":"Thanks"})");
    EXPECT_EQ(QuestDefinition::RecreateAutoQuestIntroInputData(game(), 500002), nullptr);

    // A character that is not a resident keeps every default.
    quest->m_nCharacterDID = 20;  // the bakery
    const DictPtr plain = QuestDefinition::AutoQuestObject(*quest, game());
    EXPECT_EQ(plain->Get("CollectStart").AsString(), "Missing Dialog Text");
    EXPECT_EQ(plain->Get("icon").AsString(), "kx_item_peanutbrittle.png");
}

TEST_F(AutoQuestGenerationTest, AQuestStopsBeingValidWhenARecipeIsLockedOrItsBuildingGoes) {
    // The definition is made once, and the same object is checked after each change: validity is
    // worked out from the present town and not stored in the quest.
    auto definition = Definition(14);  // pie, made in the bakery
    ASSERT_NE(definition, nullptr);
    EXPECT_TRUE(AutoQuestDatabase::IsQuestValid(game(), *definition));
    ASSERT_TRUE(game().craftManager->LockRecipe(1003));
    EXPECT_FALSE(AutoQuestDatabase::IsQuestValid(game(), *definition));
    game().craftManager->UnlockRecipe(1003, game());
    EXPECT_TRUE(AutoQuestDatabase::IsQuestValid(game(), *definition));
    Simulated* bakery = game().simulation->FindSimulated(std::optional<int32_t>(20));
    ASSERT_NE(bakery, nullptr);
    // The recipe is unlocked again by now, so the missing building alone makes the quest invalid.
    game().simulation->RemoveSimulated(*bakery);
    EXPECT_FALSE(AutoQuestDatabase::IsQuestValid(game(), *definition));
    // Only the all-done chunk: nothing to craft, so valid.
    EXPECT_TRUE(AutoQuestDatabase::IsQuestValid(game(), *Definition(4)));
}

}  // namespace
}  // namespace town::test
