// Recipes from their sheet, unlocking and the product sets, and the reward cap.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "platform/services/Random.h"
#include "support/EconomySheets.h"
#include "support/ProductionBuild.h"

namespace town {
namespace {

using platform::LogLevel;

class CraftingManagerTest : public test::EconomySheetsFixture {
  protected:
    // The sheets must be loaded before MakeGame, which builds the game from them.
    void SetUp() override {
        EconomySheetsFixture::SetUp();
        LoadStandardSheets();
        MakeGame();
    }
    // Lists the ids in the set's own order, which is the order of insertion; the expected lists
    // below rely on it, as in {102, 100}.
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
    // A recipe without a description gives nullopt rather than an empty string.
    EXPECT_EQ(jam.craftDescription, std::nullopt);
    EXPECT_EQ(Json::Write(Value(jam.cost->ToDict())), R"({"100":3,"2":1})");
    // The reward contains the product itself, one 102, beside the 3 of resource 5.
    EXPECT_EQ(Json::Write(Value(jam.rewardDefinition->Summary()->ToDict()->Get("resources"))),
              R"({"5":3,"102":1})");
    EXPECT_THROW(crafting_->GetRecipeById(999), KeyNotFoundException);
}

TEST_F(CraftingManagerTest, UnlockingFillsTheSetsAndRoutesATrigger) {
    crafting_->UnlockRecipe(102, *game_);  // needs product 100, not unlocked yet
    // The shallow set takes a product as soon as its recipe is unlocked; the deep set also waits
    // until the products among its ingredients are unlocked.
    EXPECT_EQ(Ids(crafting_->UnlockedProductsShallowCopy()), (std::vector<int32_t>{102}));
    EXPECT_TRUE(crafting_->UnlockedProductsDeepCopy().empty());
    // Recipe 102 costs one of resource 2, the premium currency, which puts it in this set.
    EXPECT_EQ(Ids(crafting_->JellyBasedRecipesCopy()), (std::vector<int32_t>{102}));
    EXPECT_FALSE(crafting_->CanMakeRecipe(102));
    crafting_->UnlockRecipe(100, *game_);
    // Unlocking 100 completes 102 as well: 100 enters the deep set first and then 102, which had
    // been waiting for it.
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
    // A failed unlock routes no trigger, so the count stays at 2.
    EXPECT_EQ(observer_->triggers.size(), 2u);

    // A reserved recipe counts as unlocked when asked for, but is kept in a set of its own.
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
    // A copy, so the manager's recipe is not changed. The flag alone makes 101, complex a moment
    // ago, no longer count.
    CraftingRecipe ignored = *crafting_->GetRecipeById(101);
    ignored.ignoreRecipeCap = true;
    EXPECT_FALSE(CraftingManager::IsComplexRecipe(ignored));
}

TEST_F(CraftingManagerTest, AnUnlockRoutesItsTriggerBeforeTheEventFires) {
    // Notes how many triggers had been routed each time the event fired; a 1 at the first event
    // means its trigger was already out.
    std::vector<size_t> triggersAtEvent;
    crafting_->UnlockedEvent.AddListener(EventDispatcher<>::ListenerType::Keyed(
        this, [&] { triggersAtEvent.push_back(observer_->triggers.size()); }));
    crafting_->UnlockRecipe(100, *game_);
    crafting_->UnlockRecipe(100, *game_);  // again: trigger and event again, sets unchanged
    EXPECT_EQ(triggersAtEvent, (std::vector<size_t>{1, 2}));
    EXPECT_EQ(observer_->triggers[0]->TimeStamp(), 0u);
    EXPECT_EQ(Ids(crafting_->UnlockedRecipesCopy()), (std::vector<int32_t>{100}));
    crafting_->UnlockRecipe(999, *game_);
    // An unknown recipe fires no event either.
    EXPECT_EQ(triggersAtEvent.size(), 2u);
}

TEST_F(CraftingManagerTest, LockingTakesTheRecipeAndItsProductBack) {
    crafting_->UnlockRecipe(100, *game_);
    crafting_->UnlockRecipe(102, *game_);
    // The order differs from the earlier test: 100 is there already, so 102 enters the deep set at
    // once.
    crafting_->ReserveRecipe(102);
    EXPECT_TRUE(crafting_->LockRecipe(102));
    // Locking takes 102 out of the recipes, both product sets and the jelly set together; a set
    // left out would go on offering it.
    EXPECT_EQ(Ids(crafting_->UnlockedRecipesCopy()), (std::vector<int32_t>{100}));
    EXPECT_EQ(Ids(crafting_->UnlockedProductsShallowCopy()), (std::vector<int32_t>{100}));
    EXPECT_EQ(Ids(crafting_->UnlockedProductsDeepCopy()), (std::vector<int32_t>{100}));
    EXPECT_TRUE(crafting_->JellyBasedRecipesCopy().empty());
    EXPECT_TRUE(crafting_->IsRecipeUnlocked(102));  // still reserved
    // A recipe using a locked product keeps its deep place.
    crafting_->UnlockRecipe(101, *game_);
    EXPECT_TRUE(crafting_->LockRecipe(100));
    // 101 uses product 100 and entered the deep set while 100 was unlocked. Locking 100 removes
    // only 100, so the deep set is not recomputed on a lock.
    EXPECT_EQ(Ids(crafting_->UnlockedProductsDeepCopy()), (std::vector<int32_t>{101}));
    // An unknown id returns false and logs the same line as a failed unlock.
    EXPECT_FALSE(crafting_->LockRecipe(999));
    EXPECT_TRUE(log_.Contains(
        LogLevel::Error, "Cannot unlock recipe with id=999 since it was not loaded [properly]"));
    EXPECT_EQ(crafting_->GetRecipeByProductId(103)->identity, 103);
    // A product without a recipe gives null and an error line, while CanMakeRecipe with an unknown
    // id throws; callers have to handle the two differently.
    EXPECT_EQ(crafting_->GetRecipeByProductId(5), nullptr);
    EXPECT_TRUE(log_.Contains(LogLevel::Error,
                              "Crafting Manager does not have a recipe with product_id = 5"));
    EXPECT_THROW(crafting_->CanMakeRecipe(999), KeyNotFoundException);
}

// The debug menu's unlock-everything changes nothing in a production build.
TEST_F(CraftingManagerTest, UnlockingAllIsRefusedInProduction) {
    DictPtr state = Json::Parse(R"({"farm":{}})").AsDictionary();
    // In force until the end of the test, so both calls below are refused: the live set stays
    // empty and the farm gets no "recipes" list.
    test::ProductionBuild production;
    crafting_->UnlockAllRecipes(*game_);
    crafting_->UnlockAllRecipesToGamestate(state);
    EXPECT_TRUE(crafting_->UnlockedRecipesCopy().empty());
    EXPECT_EQ(Json::Write(Value(state)), R"({"farm":{}})");
}

TEST_F(CraftingManagerTest, UnlockingAllAddsOnlyWhatIsMissing) {
    crafting_->UnlockRecipe(102, *game_);
    crafting_->UnlockAllRecipes(*game_);
    // 102 keeps its place at the front and the missing recipes follow in sheet order, without a
    // second 102.
    EXPECT_EQ(Ids(crafting_->UnlockedRecipesCopy()),
              (std::vector<int32_t>{102, 100, 101, 103, 104}));
    EXPECT_EQ(crafting_->GetNumUnlockedComplexRecipes(), 3);  // 101, 102, 103
    DictPtr state = Json::Parse(R"({"farm":{}})").AsDictionary();
    // The farm has no list yet, so this call has to cope with a missing one; the next works on a
    // list that holds some recipes already.
    crafting_->UnlockAllRecipesToGamestate(state);
    state->Get("farm").AsDictionary()->Set("recipes", Json::Parse("[103, 100]"));
    crafting_->UnlockAllRecipesToGamestate(state);
    // Saved entries keep their order, [103, 100], and only 101, 102 and 104 are appended.
    EXPECT_EQ(Json::Write(state->Get("farm").AsDictionary()->Get("recipes")),
              "[103,100,101,102,104]");
}

TEST_F(CraftingManagerTest, RunningCraftsBySlot) {
    const Identity bakery("bakery");
    auto craft = [&](int32_t slot) {
        return std::make_shared<CraftingInstance>(bakery, slot, 50, 100,
                                                  std::make_shared<Reward>());
    };
    EXPECT_TRUE(crafting_->HasCapacity(bakery, 0));  // no crafts: whatever the count
    EXPECT_EQ(crafting_->GetNextSlot(bakery, 3), 0);
    // A slot count of -1 leaves no slot to give, even though nothing is running.
    EXPECT_EQ(crafting_->GetNextSlot(bakery, -1), CraftingManager::INVALID_SLOT);
    // Removing a craft from a building that has none throws, so callers must know that the craft
    // exists.
    EXPECT_THROW(crafting_->RemoveCraftingInstance(bakery, 0), KeyNotFoundException);
    EXPECT_TRUE(crafting_->AddCraftingInstance(craft(0)));
    EXPECT_TRUE(crafting_->AddCraftingInstance(craft(2)));
    // A taken slot is refused and reported by the result, not by an exception.
    EXPECT_FALSE(crafting_->AddCraftingInstance(craft(2)));
    // Slots 0 and 2 are taken, so the lowest free one is 1, not the one after the highest.
    EXPECT_EQ(crafting_->GetNextSlot(bakery, 3), 1);
    // Capacity compares the number of running crafts with the slot count: two crafts fill 2 slots
    // but not 3.
    EXPECT_FALSE(crafting_->HasCapacity(bakery, 2));
    EXPECT_TRUE(crafting_->HasCapacity(bakery, 3));
    EXPECT_TRUE(crafting_->AddCraftingInstance(craft(1)));
    EXPECT_EQ(crafting_->GetNextSlot(bakery, 3), CraftingManager::INVALID_SLOT);
    const CraftingInstancePtr& third = crafting_->GetCraftingInstance(bakery, 2);
    EXPECT_EQ(third->ToString(),
              "[CraftingInstance (label=bakery, readyTimeUtc= 50, recipeId= 100, reward= " +
                  Json::Write(Value(third->reward->ToDict())) + ", slotId= 2)]");
    for (int32_t slot : {0, 1, 2}) crafting_->RemoveCraftingInstance(bakery, slot);
    // With its last craft removed the building counts as idle again, and asking for a craft gives
    // null instead of throwing.
    EXPECT_FALSE(crafting_->Crafting(bakery));
    EXPECT_EQ(crafting_->GetCraftingInstance(bakery, 1), nullptr);
}

// The deep set (and its sorted copy) after any run of unlocks and locks is the one a pass over
// every recipe after each unlock gives.
class DeepProductsTest : public test::EconomySheetsFixture {};

TEST_F(DeepProductsTest, EqualsAFullPassAfterEachUnlock) {
    std::vector<test::ResourceRow> resources = StandardResources();
    std::vector<test::RecipeRow> rows;
    // The fixed seed makes each run draw the same recipes and steps, so a failure can be repeated
    // at the step it names.
    platform::Random random(3);
    for (int did = 200; did < 240; ++did) {
        resources.push_back({did, "good" + std::to_string(did)});
        test::RecipeRow row{did, "Fruit", 1, {}};
        for (int i = 0; i < 3; ++i) {
            const int ingredient = random.Next(0, 5) == 0 ? 3 : 200 + random.Next(0, 40);
            bool listed = false;
            for (const auto& [id, amount] : row.ingredients) listed = listed || id == ingredient;
            // Repeats are left out because a recipe naming an ingredient twice makes the manager's
            // constructor throw. Two recipes may still need each other's products.
            if (!listed && ingredient != did) row.ingredients.push_back({ingredient, 1});
        }
        rows.push_back(row);
    }
    AddFrame("IconMoney_1.png", 20, 20);
    AddFrame("IconXP_1.png", 30, 30);
    AddFrame("apple.png", 100, 50);
    AddResourcesSheet(resources);
    AddStoreOrderSheet("0,1,Food,Fruit\n");
    AddConversionsSheet();
    AddLevelingSheet();
    AddRecipesSheet(rows);
    // All sheets have to be added before Load, and the game is built only after it.
    ASSERT_TRUE(Load());
    MakeGame();

    IdSet shallow, deep;
    // The plain model that the manager is compared with. A recipe is ready when each ingredient is
    // unlocked or is currency 2 or 3. It looks at the shallow set and not the deep one, so a
    // single pass is enough and two recipes that need each other both become ready.
    auto fullPass = [&] {
        for (const test::RecipeRow& row : rows) {
            // Products already in the deep set are not tested again, so they stay when one of
            // their ingredients is locked later.
            if (!shallow.count(row.did) || deep.count(row.did)) continue;
            bool ready = true;
            for (const auto& [id, amount] : row.ingredients)
                ready = ready && (shallow.count(id) || id == 2 || id == 3);
            if (ready) deep.insert(row.did);
        }
    };
    for (int step = 0; step < 200; ++step) {
        const int did = 200 + random.Next(0, 40);
        if (random.Next(0, 4) == 0) {
            // The drawn recipe may not be unlocked at all; locking must then change nothing, just
            // as erasing a missing id does here. No pass follows, because a lock can make no
            // recipe ready.
            crafting_->LockRecipe(did);
            shallow.erase(did);
            deep.erase(did);
        } else {
            crafting_->UnlockRecipe(did, *game_);
            shallow.insert(did);
            fullPass();
        }
        IdSet got = crafting_->UnlockedProductsDeepCopy();
        const std::set<int32_t> expected(deep.begin(), deep.end());
        // Compared as sets, since the two sides may insert in different orders. ASSERT stops at
        // the first difference, as later steps would only carry it on.
        ASSERT_EQ(std::set<int32_t>(got.begin(), got.end()), expected) << "step " << step;
        ASSERT_EQ(crafting_->UnlockedProductsDeepSorted(),
                  std::vector<int32_t>(expected.begin(), expected.end()))
            << "step " << step;
    }
}

// Unlike CraftingManagerTest it loads no standard sheets; each test adds its own recipes and
// builds the manager straight from db_.
class RecipeSheetTest : public test::EconomySheetsFixture {};

TEST_F(RecipeSheetTest, RepeatedIngredientRaisesAndCollisionsKeepTheFirst) {
    // Ingredient 3 is listed twice with different amounts. The sheet itself loads; the error comes
    // when the manager reads the recipe.
    AddRecipesSheet({{100, "Fruit", 1, {{3, 1}, {3, 2}}}});
    ASSERT_TRUE(Load());
    EXPECT_THROW(CraftingManager crafting(db_), ArgumentException);
}

TEST_F(RecipeSheetTest, DuplicateDidLogsACollision) {
    AddRecipesSheet({{100, "Fruit", 1, {}}, {100, "Baked", 2, {}}});
    ASSERT_TRUE(Load());
    CraftingManager crafting(db_);
    // The first row stays, as its group "Fruit" shows; the logged texts cannot tell the rows
    // apart, because they hold only the did and the name.
    EXPECT_EQ(crafting.GetRecipeById(100)->productGroup, "Fruit");
    EXPECT_TRUE(log_.Contains(LogLevel::Error,
                              "Recipe Collision!\nOld=[CraftingRecipe (productId=100, "
                              "receipName=recipe_100)]\nNew=[CraftingRecipe (productId=100, "
                              "receipName=recipe_100)]"));
}

// Inherits the standard sheets and the game, since the cap looks up recipes to see which are
// complex.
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
    // With a limit of 1000, a count of 990 leaves 10 of the 20 and never touches resource 3. At
    // 1000 the entry is removed rather than set to 0, while 999 + 1 just fits and is not a cut. In
    // the last row -2147483647 - 5 is below the int32 range, so the count stops at INT32_MIN.
    const Case cases[] = {
        {990, R"({"resources": {"2": 20, "3": 5}})", true, R"({"2":10,"3":5})", 1000},
        {1000, R"({"resources": {"2": 1}})", true, R"({})", 1000},
        {999, R"({"resources": {"2": 1}})", false, R"({"2":1})", 1000},
        {0, R"({"resources": {"3": 100}})", false, R"({"3":100})", 0},
        {0, R"({"resources": {"2": 2147483647}})", true, R"({"2":1000})", 1000},
        {-2147483647, R"({"resources": {"2": -5}})", false, R"({"2":-5})", INT32_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reward);
        // An expiration 100 seconds ahead keeps the period running, so the count given here is not
        // restarted.
        cap().Reset(c.counted, 0, MVUtils::EpochTime() + 100);
        RewardPtr reward = RewardOf(c.reward);
        // Filter changes the reward it is given and returns whether anything was cut, so the
        // amounts are read from the same object afterwards.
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
    // Three recipes are counted already. 100 is not complex and passes uncounted, 101 and 102
    // bring the count to 5, and 103 is cut.
    EXPECT_EQ(*reward->RecipeUnlocks(), (IdList{100, 101, 102}));
    EXPECT_EQ(cap().Recipes(), 5);
    EXPECT_TRUE(
        log_.Contains(LogLevel::Warning, "Hit the Recipe Cap - think about increasing the cap!"));

    cap().Reset(1000, 5, 1);  // expired: counts restart
    RewardPtr fresh = RewardOf(R"({"resources": {"2": 3}, "recipes": [101]})");
    // Both counts were at their limit, yet nothing is cut: the period is over, so counting starts
    // again from 0 and ends at 3 and 1.
    EXPECT_FALSE(cap().Filter(*game_->simulation, fresh));
    EXPECT_EQ(cap().Jelly(), 3);
    EXPECT_EQ(cap().Recipes(), 1);
    // The clock may tick between Filter and this line, so the new expiration may be one second
    // short of now plus the period.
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
    // Each case starts from 10 jelly and 1 recipe. In the third, 990 of the 995 fit, giving 1000;
    // 101, 102, 103 and 103 again bring the recipes to 5, so a repeated recipe counts each time.
    // Recipe 100 and resource 3 are not counted, so the last two record nothing.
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
        // A new farm for each case, so "caps" written by the one before cannot be taken for this
        // one's.
        game_->gameState = Json::Parse(R"({"farm":{}})").AsDictionary();
        cap().Reset(10, 1, expiration);
        cap().Filter(*game_->simulation, RewardOf(c.reward));
        const Value* caps = game_->gameState->Get("farm").AsDictionary()->Find("caps");
        std::string expected = c.caps;
        if (expected.empty()) {
            EXPECT_EQ(caps, nullptr);
            // Has to leave before the replace below, which would throw on an empty text because
            // "9e9" is not found in it.
            continue;
        }
        expected.replace(expected.find("9e9"), 3, expirationText);
        ASSERT_NE(caps, nullptr);
        EXPECT_EQ(Json::Write(*caps), expected);
        // Recording the counts must also mark the game for a local save, or the new counts could
        // be lost.
        EXPECT_TRUE(game_->m_bNeedsLocalSave);
    }
}

}  // namespace
}  // namespace town
