// The resource table from its sheets, amounts with the cap, spends, level-ups and icons.
#include <gtest/gtest.h>

#include <limits>

#include "economy/rewards/RewardCap.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "support/AnalyticsRecord.h"
#include "support/EconomySheets.h"
#include "world/simulation/Simulation.h"

namespace town {
namespace {

using platform::LogLevel;

// Runs each test against a game built from the standard sheets. The sheets are loaded before
// MakeGame, and tests then reach the manager through resources_ and single resources through Get.
class ResourceManagerTest : public test::EconomySheetsFixture {
  protected:
    void SetUp() override {
        EconomySheetsFixture::SetUp();
        LoadStandardSheets();
        MakeGame();
    }
    // Returns the live resource, so a test can set balances directly without going through Add or
    // Spend. An unknown did throws from at().
    Resource& Get(int32_t did) { return *resources_->Resources().at(did); }
};

// Compares two rows: 100 has its optional columns filled, while 101 shows what the fields hold
// when there is no texture, fullness time or reward.
TEST_F(ResourceManagerTest, BuildsEachResourceFromItsRow) {
    const Resource& apple = Get(100);
    EXPECT_EQ(apple.Name(), "Apple");
    EXPECT_EQ(apple.Name_Plural(), "Apple");
    EXPECT_EQ(apple.Tag(), "apple");
    EXPECT_EQ(apple.GetResourceTexture(), "apple.png");
    // 100 x 50 px at 0.1302 x 0.8 world units per pixel.
    EXPECT_EQ(apple.Width(), static_cast<float>(100 * 0.1302 * 0.8));
    EXPECT_EQ(apple.Height(), static_cast<float>(50 * 0.1302 * 0.8));
    EXPECT_NEAR(apple.Width(), 10.416f, 1e-5f);
    EXPECT_NEAR(apple.Height(), 5.208f, 1e-5f);
    EXPECT_EQ(apple.MaxAmount(), ResourceManager::MAX_AMOUNT);
    EXPECT_EQ(apple.HardCurrencyConversion(), 2.0f);
    EXPECT_EQ(apple.FullnessTime(), 600);
    EXPECT_TRUE(apple.Consumable());
    EXPECT_FALSE(apple.ForceTapToCollect());
    EXPECT_EQ(apple.CurrencyDisplayQuestTrigger(), -1);
    ASSERT_TRUE(apple.Reward());
    EXPECT_EQ(Json::Write(Value(apple.Reward()->Summary()->ToDict()->Get("resources"))),
              R"({"3":10,"5":2})");

    const Resource& pie = Get(101);
    EXPECT_EQ(pie.Tag(), "n/a");  // tags are taken as written
    EXPECT_EQ(pie.GetResourceTexture(), std::nullopt);
    // The size comes from the texture frame, so a resource without a texture keeps -1.
    EXPECT_EQ(pie.Width(), -1.0f);
    EXPECT_EQ(pie.MaxAmount(), 50);
    EXPECT_EQ(pie.HardCurrencyConversion(), 1.0f);
    EXPECT_EQ(pie.FullnessTime(), 0);
    EXPECT_FALSE(pie.Reward());

    EXPECT_EQ(resources_->ConsumableResources(), (std::unordered_set<int32_t>{100, 101}));
    EXPECT_EQ(resources_->GetNumDisplayableResources(), 3);
    // Compares addresses: the static pointer refers to this manager's own table, not to a copy of
    // it.
    EXPECT_EQ(ResourceManager::internal_resources.get(), &resources_->Resources());
    std::vector<int32_t> order;
    for (const auto& [did, resource] : resources_->Resources()) order.push_back(did);
    EXPECT_EQ(order, (std::vector<int32_t>{2, 3, 4, 5, 33, 100, 101, 102, 103, 104}));
}

TEST_F(ResourceManagerTest, StoreOrderKeepsFirstCategoriesAndStopsAtNa) {
    EXPECT_EQ(resources_->ResourceCategoryOrder(), (std::vector<std::string>{"Food", "Drinks"}));
    std::vector<std::pair<std::string, std::vector<std::string>>> categories;
    for (const auto& [name, category] : resources_->ResourceCategories()) {
        std::vector<std::string> groups;
        for (const auto& group : category->productGroups) groups.push_back(group->name);
        categories.emplace_back(name, groups);
    }
    // The repeated "Fruit" cell is dropped; the repeated "Food" row is ignored whole.
    EXPECT_EQ(categories,
              (decltype(categories){{"Food", {"Fruit", "Baked"}}, {"Drinks", {"Juice"}}}));
    // The same sheet in its dictionary form. The groups are a list of objects with one key each,
    // which keeps the categories in order.
    EXPECT_EQ(Json::Write(Value(ResourceManager::GetStoreOrderDataFromSpread(db_))),
              R"({"category_order":["Food","Drinks"],"category_to_productgroups":)"
              R"([{"Food":["Fruit","Baked"]},{"Drinks":["Juice"]}]})");
}

TEST_F(ResourceManagerTest, CapBoundsEarnedMinusSpentNeverPurchased) {
    // Added 40000 from nothing: held at the cap, the trigger reports what was asked.
    resources_->Add(100, 40000, *game_);
    EXPECT_EQ(resources_->Query(100), 32767);
    EXPECT_EQ(RecordedAmounts(), (std::vector<std::pair<std::string, int>>{{"100", 40000}}));

    Resource& jam = Get(102);
    // Earned 32867 less spent 100 is 32767, exactly the cap, so the next AddAmount has no room:
    // 32868 - 100 = 32768 is cut to 32767, and adding the 100 back gives 32867 again.
    jam.SetAmounts(32867, 100);
    EXPECT_EQ(jam.AmountEarned(), 32867);
    jam.AddAmount(1);
    EXPECT_EQ(jam.AmountEarned(), 32867);  // earned - spent stays 32767
    EXPECT_EQ(jam.Amount(), 32767);

    Resource& tart = Get(103);
    tart.AddAmount(40000);
    // Purchased units are added after the cap: the 40000 earned are held at 32767, and 500 more
    // make 33267.
    tart.SetAmountPurchased(500);
    EXPECT_EQ(tart.Amount(), 33267);
}

TEST_F(ResourceManagerTest, SpendingMoreThanHeldChangesNothing) {
    resources_->Add(100, 5, *game_);
    // Drops the trigger of the Add above, so that the empty check below speaks for the two refused
    // spends alone.
    observer_->triggers.clear();
    resources_->Spend(100, 6, *game_);
    // An unknown did is refused with the same log line as a short balance, while Query of the same
    // did throws.
    resources_->Spend(999, 1, *game_);
    EXPECT_EQ(resources_->Query(100), 5);
    EXPECT_TRUE(observer_->triggers.empty());
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "Not enough of this resource(100)"));
    EXPECT_TRUE(log_.Contains(LogLevel::Error, "Not enough of this resource(999)"));

    // Spending exactly what is held is allowed. The trigger reports a spend as a negative amount.
    resources_->Spend(100, 5, *game_);
    EXPECT_EQ(resources_->Query(100), 0);
    EXPECT_EQ(RecordedAmounts(), (std::vector<std::pair<std::string, int>>{{"100", -5}}));
    EXPECT_THROW(resources_->Query(999), KeyNotFoundException);
    // HasEnough answers false for an unknown did even when 0 is asked for, and does not throw.
    EXPECT_FALSE(resources_->HasEnough(999, 0));
}

// A placement is requested when a spend carries the balance across its threshold, from 20 to 19
// for did 2 and from 100 to 99 for did 3. A balance that already was below stays silent.
TEST_F(ResourceManagerTest, LowBalancePlacementsOncePerFallForTheSpentCurrency) {
    struct Case {
        const char* name;
        bool initialized;
        int32_t premium;
        int32_t coins;
        int32_t did;
        std::vector<std::string> placements;
    };
    const Case cases[] = {
        {"premium 20 -> 19", true, 20, 500, 2, {"low_balance_glimmer_drop"}},
        {"premium 19 -> 18", true, 19, 500, 2, {}},
        {"coins 100 -> 99", true, 30, 100, 3, {"low_balance_coins"}},
        {"coins 99 -> 98", true, 30, 99, 3, {}},
        // Low coins do not make a premium spend ask for coins.
        {"premium with coins at 50", true, 20, 50, 2, {"low_balance_glimmer_drop"}},
        {"before the game is initialised", false, 20, 100, 2, {}},
        {"coins before the game is initialised", false, 20, 100, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorded milestones are static, so they are cleared for each case.
        platform::AdService::Reset();
        session_.gameInitialized = c.initialized;
        // Both balances are set in each case because the resources live on from one case to the
        // next.
        Get(2).SetAmounts(c.premium, 0);
        Get(3).SetAmounts(c.coins, 0);
        resources_->Spend(c.did, 1, *game_);
        EXPECT_EQ(platform::AdService::Milestones(), c.placements);
    }
    // A second step down from 19 asks nothing more.
    platform::AdService::Reset();
    // The last case of the table left the game marked as not initialised, which would silence the
    // placement expected here.
    session_.gameInitialized = true;
    Get(2).SetAmounts(20, 0);
    resources_->Spend(2, 1, *game_);
    resources_->Spend(2, 1, *game_);
    EXPECT_EQ(platform::AdService::Milestones(),
              (std::vector<std::string>{"low_balance_glimmer_drop"}));
}

TEST_F(ResourceManagerTest, AddingToLevelLogsTheRewardsOfTheLevelsPassed) {
    test::AnalyticsRecord record(false);
    game_->resourceManager = resources_;  // the reward's products are named by it
    // Copies the recorded events without filtering them, so the size checks below also catch an
    // event of another kind.
    const auto levelUps = [] {
        std::vector<std::string> out;
        for (const std::string& event : test::AnalyticsRecord::Events()) out.push_back(event);
        return out;
    };
    Get(4).SetAmounts(4, 0);
    // Did 5 alone does not raise the level, however much is added; the level is did 4, and adding
    // to that is what gets reported.
    resources_->Add(5, 100, *game_);  // XP: no level-up
    EXPECT_TRUE(test::AnalyticsRecord::Events().empty());
    EXPECT_TRUE(record.Stats().empty());

    resources_->Add(4, 1, *game_);
    ASSERT_EQ(levelUps().size(), 1u);
    EXPECT_NE(levelUps()[0].find(R"(levelUp {"levelUpName":"5")"), std::string::npos);
    EXPECT_EQ(levelUps()[0], R"(levelUp {"levelUpName":"5","reward":{"rewardProducts":{"items":[)"
                             R"({"name":"Glimmer","type":"resource","amount":5},)"
                             R"({"name":"Coins","type":"resource","amount":50}]}}})");
    ASSERT_EQ(record.Stats().size(), 1u);
    // rfind with position 0 matches only at the start of the string, so this is a prefix test.
    EXPECT_EQ(record.Stats().front().rfind("level_up ", 0), 0u);

    record.Clear();
    Get(4).SetAmounts(4, 0);
    // Two levels in one Add make a single event, named after the level reached. The coins are 50
    // for level 5 and 60 for level 6, together 110; the 5 Glimmer come from level 5 alone.
    resources_->Add(4, 2, *game_);  // 4 -> 6: the rewards of 5 and 6 summed
    ASSERT_EQ(levelUps().size(), 1u);
    EXPECT_NE(levelUps()[0].find(R"("levelUpName":"6")"), std::string::npos);
    EXPECT_EQ(levelUps()[0], R"(levelUp {"levelUpName":"6","reward":{"rewardProducts":{"items":[)"
                             R"({"name":"Glimmer","type":"resource","amount":5},)"
                             R"({"name":"Coins","type":"resource","amount":110}]}}})");
}

TEST_F(ResourceManagerTest, RewardsRolledOnlyToReportALevelUpUseNoneOfTheDailyCap) {
    // The level 5 reward holds 5 premium currency; 3 are left of the day's allowance.
    const uint64_t expiration = MVUtils::EpochTime() + RewardCap::PERIOD;
    // With 3 left of the allowance, charging a reward of 5 would show in the count. The starting
    // values are kept simple to compare: JELLY_CAP - 3, 1 recipe and an expiration one period
    // ahead.
    game_->simulation->rewardCap->Reset(RewardCap::JELLY_CAP - 3, 1, expiration);
    Get(4).SetAmounts(4, 0);
    resources_->Add(4, 1, *game_);
    const RewardCap& cap = *game_->simulation->rewardCap;
    EXPECT_EQ(cap.Jelly(), RewardCap::JELLY_CAP - 3);
    EXPECT_EQ(cap.Recipes(), 1);
    EXPECT_EQ(cap.Expiration(), expiration);
}

// GetResourceTexture with an amount picks a pile icon by size and also updates the resource's
// width and height when the icon's frame is found.
TEST_F(ResourceManagerTest, IconTiersPickPileIconsAndTheirSize) {
    struct Case {
        int32_t did;
        int32_t amount;
        std::optional<std::string> icon;
    };
    // The pairs straddle the tier limits: for did 3 the first tier ends at 7, the second at 20 and
    // the fifth at 376, and a negative amount falls into the first. For did 33, 25 and 50 share an
    // icon and 10 has none. Did 100 has no tiers, so it gives nullopt even though it has a plain
    // texture.
    const Case cases[] = {
        {3, -4, "IconMoney_1.png"},
        {3, 7, "IconMoney_1.png"},
        {3, 8, "IconMoney_2.png"},
        {3, 20, "IconMoney_2.png"},
        {3, 21, "IconMoney_3.png"},
        {3, 376, "IconMoney_5.png"},
        {3, 377, "IconMoney_6.png"},
        {5, 2, "IconXP_1.png"},
        {5, 3, "IconXP_2.png"},
        {5, 143, "IconXP_5.png"},
        {5, 144, "IconXP_6.png"},
        {33, 1, "IconGlimmerDrop_1.png"},
        {33, 25, "IconGlimmerDrop_2.png"},
        {33, 50, "IconGlimmerDrop_2.png"},
        {33, 10, std::nullopt},
        {100, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.did) + " x " + std::to_string(c.amount));
        EXPECT_EQ(Get(c.did).GetResourceTexture(c.amount), c.icon);
    }
    // A found frame sets the size; a tier frame the atlases lack keeps the old one.
    AddFrame("IconMoney_6.png", 200, 100);
    // 1000 is above 376 and so picks the last tier, the one whose 200 x 100 frame has just been
    // added.
    Get(3).GetResourceTexture(1000);
    EXPECT_EQ(Get(3).Width(), Resource::IconWorldSize(200));
    // The loop above already asked for IconMoney_2.png without a frame. Without clearing, the log
    // check below could pass on that older line.
    log_.ClearLines();
    // The name is returned even though the frame is missing; only the size update is skipped.
    EXPECT_EQ(Get(3).GetResourceTexture(8), "IconMoney_2.png");
    EXPECT_EQ(Get(3).Width(), Resource::IconWorldSize(200));
    EXPECT_EQ(Get(3).Height(), Resource::IconWorldSize(100));
    EXPECT_TRUE(
        log_.Contains(LogLevel::Error, "Failed to find sprite coordinates: IconMoney_2.png"));
}

TEST_F(ResourceManagerTest, LoadsSavedCountsWithTheCapAndSkipsUnknownDids) {
    ListPtr saved = Json::Parse(R"([
        {"did": 100, "amount_earned": 40000, "amount_spent": 100, "amount_purchased": 7},
        {"did": 777, "amount_earned": 1, "amount_spent": 0, "amount_purchased": 0},
        {"did": 101, "amount_earned": "12", "amount_spent": 2, "amount_purchased": 0}])")
                        .AsList();
    resources_->LoadResources(saved);
    // Loading applies the same cap: 40000 - 100 = 39900 is cut to 32767, and with the 100 spent
    // added back, earned becomes 32867.
    EXPECT_EQ(Get(100).AmountEarned(), 32867);
    // 32767 within the cap plus 7 purchased.
    EXPECT_EQ(Get(100).Amount(), 32774);
    // The count saved as the text "12" is read as a number, so 12 - 2 = 10. This entry follows the
    // unknown did 777, which shows that loading goes on after a skipped one.
    EXPECT_EQ(resources_->Query(101), 10);
    EXPECT_TRUE(log_.Contains(LogLevel::Warning, "Invalid resource found - did = 777"));
}

TEST_F(ResourceManagerTest, MalformedSavedEntryFailsWithErrorCode303) {
    struct Case {
        const char* json;
        const char* data;
    };
    // The data holds what had been read when the entry failed. Values start at -1 and carry over
    // between entries: in the first case 101 lacks amount_spent, so the report shows the 1 read
    // for 100. The third case fails only at amount_purchased, which is not part of the data.
    const Case cases[] = {
        {R"([{"did": 100, "amount_earned": 3, "amount_spent": 1, "amount_purchased": 0},
             {"did": 101, "amount_earned": 9, "amount_purchased": 0}])",
         R"({"did":101,"amount_earned":9,"amount_spent":1,"error_code":303})"},
        {R"([{"did": 100}])",
         R"({"did":100,"amount_earned":-1,"amount_spent":-1,"error_code":303})"},
        {R"([{"did": 100, "amount_earned": 3, "amount_spent": 1}])",
         R"({"did":100,"amount_earned":3,"amount_spent":1,"error_code":303})"},
        {R"([{"did": "x"}])",
         R"({"did":-1,"amount_earned":-1,"amount_spent":-1,"error_code":303})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            resources_->LoadResources(Json::Parse(c.json).AsList());
            // ADD_FAILURE records the miss and lets the remaining cases run, where FAIL would end
            // the test.
            ADD_FAILURE() << "no failure";
        } catch (const Exception& e) {
            EXPECT_EQ(Json::Write(Value(e.Data())), c.data);
        }
    }
    try {
        // A null list raises a different exception type, but the error code is attached to it all
        // the same.
        resources_->LoadResources(nullptr);
        ADD_FAILURE() << "no failure";
    } catch (const NullReferenceException& e) {
        EXPECT_EQ(e.Data()->Get("error_code").AsInt32(), 303);
    }
}

TEST_F(ResourceManagerTest, UpdateLevelExpToMilestoneMovesXpIntoTheBand) {
    struct Case {
        int32_t level;
        int32_t xp;
        int32_t expected;
    };
    // XP is moved into the band of the current level: 100 to 249 at level 2, up to 499 at level 3,
    // and 0 to 99 at level 1. So 50 at level 2 rises to 100, and 250, which would already be level
    // 3, falls to 249.
    const Case cases[] = {
        {2, 50, 100},   {2, 100, 100}, {2, 249, 249}, {2, 250, 249},
        {3, 5000, 499}, {1, 0, 0},     {1, 150, 99},  {6, 9000, 9000},  // MaxLevel: untouched
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.xp));
        Get(4).SetAmounts(c.level, 0);
        Get(5).SetAmounts(c.xp, 0);
        resources_->UpdateLevelExpToMilestone(*leveling_);
        EXPECT_EQ(resources_->Query(5), c.expected);
    }
}

TEST_F(ResourceManagerTest, ProductGroupsFollowGroupOrderAndStoreOrder) {
    resources_->UpdateProductGroups(*crafting_);
    const auto& food = resources_->ResourceCategories().at("Food");
    // Two recipes of order 5 keep their order; the one of order 7 goes before both.
    EXPECT_EQ(food->GetProductGroupByName("Fruit")->recipeDids,
              (std::vector<int32_t>{103, 100, 102}));
    EXPECT_EQ(food->GetProductGroupByName("Baked")->recipeDids, (std::vector<int32_t>{101}));
    // A group name that does not exist gives null rather than an exception.
    EXPECT_EQ(food->GetProductGroupByName("Nowhere"), nullptr);
    // The result follows the group lists, not the argument: the "Fruit" recipes 103 and 100 come
    // first, then 101 from "Baked". 104, which is in neither list checked above, is dropped, and
    // 102 is absent because it was not passed in.
    EXPECT_EQ(resources_->SortRecipesByProductGroup(*crafting_, {104, 101, 100, 103}),
              (std::vector<int32_t>{103, 100, 101}));
}

TEST_F(ResourceManagerTest, CostsArePaidSoldAndBought) {
    Get(3).SetAmounts(100, 0);
    Get(2).SetAmounts(10, 0);
    CostPtr price = Cost::FromDict(Json::Parse(R"({"3": 40, "100": 1})").AsDictionary());
    // The 40 coins are there but the one unit of 100 is not, and a single shortfall is enough to
    // refuse the whole cost.
    EXPECT_FALSE(resources_->CanPay(price));
    EXPECT_TRUE(log_.Contains(LogLevel::Info, "Not enough Apple"));
    // SellFor credits the cost instead of taking it, so 100 goes from 0 to 3 and the price can
    // then be paid, leaving 100 - 40 = 60 coins and 3 - 1 = 2 units.
    resources_->SellFor(Cost::FromDict(Json::Parse(R"({"100": 3})").AsDictionary()), *game_);
    ASSERT_TRUE(resources_->CanPay(price));
    resources_->Spend(price, *game_);
    EXPECT_EQ(resources_->Query(3), 60);
    EXPECT_EQ(resources_->Query(100), 2);
    // The hard currency price is passed in as 4 and taken as it is: 10 - 4 = 6. The bought units
    // of 101 are credited in the same call.
    resources_->PurchaseResourcesWithHardCurrency(
        4, Cost::FromDict(Json::Parse(R"({"101": 2})").AsDictionary()), *game_);
    EXPECT_EQ(resources_->Query(2), 6);
    EXPECT_EQ(resources_->Query(101), 2);
    resources_->SetPurchasedResources(Cost::FromDict(Json::Parse(R"({"2": 30})").AsDictionary()));
    // The purchased count is kept apart from the 6 left of the earned units, and Query returns
    // their sum.
    EXPECT_EQ(resources_->Query(2), 36);
    EXPECT_TRUE(log_.Contains(LogLevel::Info, "SetPurchasedResources: 2 : 30"));
}

TEST_F(ResourceManagerTest, CountsSaturateAtTheInt32Limits) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    Resource& stone = Get(104);
    stone.SetAmountPurchased(kMax);
    stone.AddAmount(10);
    // 10 earned plus the largest purchased count does not fit an int32, so the amount is held at
    // the limit instead of wrapping to a negative number.
    EXPECT_EQ(stone.Amount(), kMax);
    stone.SubtractAmount(kMax);
    // The second spend would double the count, which stays at kMax. The amount is then 10 - kMax +
    // kMax = 10.
    stone.SubtractAmount(kMax);
    EXPECT_EQ(stone.AmountSpent(), kMax);
    EXPECT_EQ(stone.Amount(), 10);
    // The difference 0 - kMin is 2^31, one more than an int32 can hold, so the AddAmount that
    // follows needs a wider type for its cap. The capped 32767 is then added to kMin.
    stone.SetAmounts(0, kMin);
    stone.AddAmount(kMax);  // spent + min(new - spent, cap) without wrapping
    EXPECT_EQ(stone.AmountEarned(), kMin + ResourceManager::MAX_AMOUNT);
}

TEST_F(ResourceManagerTest, CostDisplayMapsGoByIconTexture) {
    Get(3).SetAmounts(30, 0);
    Get(100).SetAmounts(5, 0);
    const AmountMap amounts{{3, 50}, {100, 2}, {5, 7}};
    // The keys are the plain textures, not the pile icons: 50 coins show as IconMoney_1.png,
    // though 50 as a pile would be past the second tier.
    const auto display = Cost::DisplayDictionary(amounts, *resources_);
    EXPECT_EQ((std::vector<std::pair<std::string, int32_t>>(display.begin(), display.end())),
              (std::vector<std::pair<std::string, int32_t>>{
                  {"IconMoney_1.png", 50}, {"apple.png", 2}, {"IconXP_1.png", 7}}));
    // Only shortfalls are listed: 50 - 30 = 20 coins and 7 of did 5. Did 100 is left out because 5
    // are held and 2 needed.
    const auto missing = Cost::GetResourcesStillRequired(amounts, *resources_);
    EXPECT_EQ((std::vector<std::pair<std::string, int32_t>>(missing.begin(), missing.end())),
              (std::vector<std::pair<std::string, int32_t>>{{"IconMoney_1.png", 20},
                                                            {"IconXP_1.png", 7}}));
    // The same shortfalls as above, now as a Cost keyed by did.
    CostPtr toBuy = Cost::GetResourcesToPurchase(amounts, *resources_);
    EXPECT_EQ(Json::Write(Value(toBuy->ToDict())), R"({"3":20,"5":7})");
    EXPECT_THROW(Cost::DisplayDictionary(AmountMap{{999, 1}}, *resources_), KeyNotFoundException);
}

TEST_F(ResourceManagerTest, TypeWordsOfTheSpecialIds) {
    // No fixture types "default_wish", so DEFAULT_WISH stays -1 in every process.
    struct Case {
        int32_t id;
        const char* word;
    };
    // The words belong to the ids held in the manager's static fields; 33 and 100 have no word and
    // give "Invalid".
    const Case cases[] = {
        {-1, "default_wish"}, {2, "hard_currency"}, {3, "soft_currency"}, {4, "level"}, {5, "xp"},
        {33, "Invalid"},      {100, "Invalid"}};
    for (const Case& c : cases) EXPECT_EQ(ResourceManager::TypeDescription(c.id), c.word) << c.id;
}

TEST_F(ResourceManagerTest, ProgressGoesThroughTheXpCalculator) {
    ResourceCalculatorManager calculators(leveling_);
    auto calculator = calculators.GetResourceCalculator(ResourceManager::XP);
    // For XP the manager hands back the leveling object itself, not a wrapper; for did 3 it has no
    // calculator and returns null.
    ASSERT_EQ(calculator.get(), leveling_.get());
    EXPECT_EQ(calculators.GetResourceCalculator(3), nullptr);
    Get(4).SetAmounts(2, 0);
    Get(5).SetAmounts(175, 0);
    // Progress counts within the band of the level: level 2 runs from 100 to 250, so 175 is 75 of
    // 150, or 50 percent.
    EXPECT_EQ(resources_->QueryProgressPercentage(*calculator), 50.0f);
    EXPECT_EQ(resources_->QueryProgressFraction(*calculator), "75 / 150");
    Get(4).SetAmounts(6, 0);
    Get(5).SetAmounts(2500, 0);
    // At the highest level there is no next band, so progress reads as full and the fraction shows
    // the total XP against itself.
    EXPECT_EQ(resources_->QueryProgressPercentage(*calculator), 100.0f);
    EXPECT_EQ(resources_->QueryProgressFraction(*calculator), "2500 / 2500");
    std::vector<RewardPtr> rewards;
    Get(4).SetAmounts(2, 0);
    Get(5).SetAmounts(175, 0);
    // The 400 is an increase, not a target: 175 + 400 = 575 passes 250 for level 3 and 500 for
    // level 4. A target of 400 would pass only the first.
    calculator->GetRewardsForIncreasingResource(*game_->simulation, resources_->Resources(), 400,
                                                rewards);
    ASSERT_EQ(rewards.size(), 2u);  // levels 3 and 4
    EXPECT_EQ((*rewards[0]->ResourceAmounts())[3], 30);
    EXPECT_EQ((*rewards[1]->ResourceAmounts())[3], 40);
}

}  // namespace
}  // namespace town
