// Showing and offering goods to a wishing resident, eating, the match bonus and its collection,
// on the demo content's Gardener (wish table 1, bonus paytable 2).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/Blueprint.h"
#include "economy/rewards/ItemDropManager.h"
#include "gamestate/actions/CollectMatchBonusAction.h"
#include "gamestate/actions/EarnMatchBonusAction.h"
#include "gamestate/actions/FailWishAction.h"
#include "gamestate/actions/FeedUnitAction.h"
#include "gamestate/actions/NewWishAction.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "presentation/IDisplayController.h"
#include "support/FixedBonusSpin.h"
#include "support/RecordingRecipeReservations.h"
#include "support/StateSprite.h"
#include "support/TellingFood.h"
#include "world/behaviours/ResidentFeedingFixture.h"
#include "world/behaviours/ResidentFeedingStates.h"

namespace town::test {
namespace {

class ResidentFeedingTest : public ResidentFeedingFixture {
  protected:
    void SetUp() override {
        ResidentFeedingFixture::SetUp();
        print_ = EntityManager::GetBlueprint(EntityType::RESIDENT, 201, true);
        // The Gardener refuses plums outright and finds plums and gruel gross.
        Lay(ResidentEntity::GROSS_ITEM_ID, kGrossTable);
        Lay(ResidentEntity::FORBIDDEN_ITEM_ID, kForbiddenTable);
        // A picture with every state the feeding shows, and a thought bubble with an item bubble,
        // so the test reads what it shows.
        Lay("display", StateSprite({"default", "walk", "idle", "gimme", "acceptable", "deny", "eat",
                                    "cheer"}));
        for (const char* bubble : {"thought_display", "thought_item_bubble_display"})
            Lay(bubble, StateSprite({"default", "hungry", "gimme", "acceptable", "bonus_ready"}));
        Lay("thought_item_bubble_display.position_offset", Value());
        tables[kGrossTable] = Table({kPlum, kGruel});
        tables[kForbiddenTable] = Table({kPlum});
        // Every food of the test is a wish it keeps.
        tables[1] = Table({kBread, kApple, kPie, kGruel, kPlum});
    }
    void TearDown() override {
        for (auto& [key, value] : shipped_) {
            if (value)
                print_->Invariable().SetItem(key, *value);
            else
                print_->Invariable().Remove(key);
        }
        ResidentFeedingFixture::TearDown();
    }
    // Sets the Gardener's blueprint key until the test ends.
    void Lay(const std::string& key, Value value) {
        std::optional<Value> shipped;
        if (print_->Invariable().ContainsKey(key)) shipped = print_->Invariable().Item(key);
        shipped_.emplace_back(key, std::move(shipped));
        print_->Invariable().SetItem(key, std::move(value));
    }

    std::shared_ptr<Blueprint> print_;
    std::vector<std::pair<std::string, std::optional<Value>>> shipped_;
};

// The reaction to a shown good, what eating records, when the next fullness period starts, what
// the play mode is asked and where the resident goes next.
TEST_F(ResidentFeedingTest, TheFeedingMatrix) {
    struct Case {
        const char* name;
        int32_t wish;
        std::optional<int32_t> shown;    // TEMPT
        std::optional<int32_t> offered;  // FEED; none: no FEED, the drag is cancelled (ABORT)
        bool feedWithoutProduct;
        // The reaction to the shown good: display, label key, sound; and the thought bubble's
        // states step by step from wishing to the next state, a change a word ("-": none shown).
        const char* display;
        const char* thoughts;
        const char* label;
        const char* sound;
        bool unavailableIcon;
        const char* records;  // type codes in order
        const char* fuKeys;   // "-" without "fu"
        bool hungerAtOnce;    // the fullness period starts when it eats
        const char* mailbox;
        const char* next;
    };
    const char* paid =
        "hungerResourceId,hungerPeriod,reward,prevHungerResourceId,entityId,"
        "definitionId,simType,dropID";
    const char* unpaid =
        "hungerResourceId,hungerPeriod,prevHungerResourceId,entityId,"
        "definitionId,simType";
    const std::vector<Case> cases = {
        {"the wished good, with a reward", kBread, kBread, kBread, false, "gimme",
         "hungry gimme hungry - bonus_ready", "!!FEED_MATCH_COMMENT", "VeryTempted", false,
         "emb fu", paid, false, "", "wait_bonus"},
        {"another good", kBread, kApple, kApple, false, "acceptable", "hungry acceptable hungry -",
         "!!FEED_MISMATCH_COMMENT", "SomewhatTempted", false, "fu", paid, true, "", "wander_full"},
        {"a forbidden good, gross as well", kBread, kPlum, std::nullopt, false, "gimme",
         "hungry acceptable hungry", "!!FEED_NO_WAY_COMMENT", "NotTempted", true, "", "-", false,
         "", "wishing"},
        {"a gross good", kBread, kGruel, std::nullopt, false, "deny", "hungry acceptable hungry",
         "!!FEED_YUCK_COMMENT", "NotTempted", false, "", "-", false, "", "wishing"},
        {"an offered good eaten only as a wish", kBread, std::nullopt, kPie, false, "", "hungry",
         "", "", false, "", "-", false, "", "wishing"},
        {"a wish eaten only as itself", kPie, std::nullopt, kBread, false, "", "hungry", "", "",
         false, "", "-", false, "", "wishing"},
        {"FEED without a product", kApple, std::nullopt, std::nullopt, true, "", "hungry -", "", "",
         false, "fu", "hungerResourceId,hungerPeriod,reward,entityId,definitionId,simType,dropID",
         true, "", "wander_full"},
        {"a match that never pays", kGruel, std::nullopt, kGruel, false, "", "hungry -", "", "",
         false, "fu", unpaid, false, "", "wander_hungry"},
        {"a reward roll that draws nothing", kPlum, std::nullopt, kPlum, false, "", "hungry -", "",
         "", false, "fu", unpaid, false, "", "wander_hungry"},
        {"none held", kBread, std::nullopt, kBread, false, "", "hungry", "", "", false, "", "-",
         false, "ShowInventoryHudWidget=True PulseResourceError=101", "wishing"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (std::string(c.name) == "none held")
            TheGame().resourceManager->Spend(kBread, Amount(kBread), TheGame());
        Simulated& gardener = Gardener("wishing", c.wish, ("g" + std::to_string(++n)).c_str());
        auto resident = gardener.GetEntity<ResidentEntity>();
        std::string thoughts;
        const auto frames = [&](int count) {
            for (int i = 0; i < count; ++i) {
                Frames(1);
                const std::string shown =
                    gardener.ThoughtDisplayController()->GetDisplayState().value_or("-");
                const size_t last = thoughts.rfind(' ');
                if (thoughts.substr(last == std::string::npos ? 0 : last + 1) != shown)
                    thoughts += (thoughts.empty() ? "" : " ") + shown;
            }
        };
        frames(1);
        records.clear();
        sounds.clear();
        mailbox.clear();
        if (c.shown) {
            Send(gardener, Command::TYPE::TEMPT, c.shown);
            frames(2);
            EXPECT_EQ(StateOf(gardener), "tempted");
            EXPECT_EQ(gardener.GetDisplayState().value_or(""), c.display);
            EXPECT_EQ(gardener.DynamicThinkingLabel()->Text(), Language::Get(c.label));
            EXPECT_EQ(gardener.showUnavailableIcon, c.unavailableIcon);
            ASSERT_FALSE(sounds.empty());
            EXPECT_EQ(sounds.front(), c.sound);
        }
        const uint64_t hungryBefore = resident->HungryAt();
        if (c.offered || c.feedWithoutProduct)
            Send(gardener, Command::TYPE::FEED, c.offered);
        else
            Send(gardener, Command::TYPE::ABORT, std::nullopt);
        frames(2);
        const uint64_t now = MVUtils::EpochTime();
        // It ate in one of the two steps.
        if (c.hungerAtOnce)
            EXPECT_LE(now + resident->FullnessLength() - resident->HungryAt(), 1u);
        else
            EXPECT_EQ(resident->HungryAt(), hungryBefore);
        frames(40);
        EXPECT_EQ(thoughts, c.thoughts);
        EXPECT_EQ(Codes(), c.records);
        EXPECT_EQ(KeysOf("fu"), c.fuKeys);
        std::string posted;
        for (const std::string& line : mailbox) posted += (posted.empty() ? "" : " ") + line;
        EXPECT_EQ(posted, c.mailbox);
        EXPECT_EQ(StateOf(gardener), c.next);
        if (std::string(c.records).empty()) {
            EXPECT_EQ(resident->HungerResourceId(), c.wish);
        }
    }
}

// A tap on a resident waiting with its bonus drops it, records "cmb" with one pickup, cheers for
// 2 s and starts the fullness of the good it ate; seasonal-games currency in the bonus is told
// to the backend once.
TEST_F(ResidentFeedingTest, ATapCollectsTheBonusAndStartsTheFullness) {
    const int32_t seasonal = ResourceManager::QUIBBLY_GAMES_CURRENCY;
    ResourceManager::QUIBBLY_GAMES_CURRENCY = ResourceManager::XP;
    std::vector<std::string> told;
    ScopedService<ReportService> food(
        TheGame().services.reports,
        std::make_unique<TellingFood>(TheGame(), [&told](int32_t amount, int32_t did) {
            told.push_back(std::to_string(amount) + " for " + std::to_string(did));
        }));
    struct Case {
        const char* bonus;
        std::vector<std::string> told;
    };
    const Case cases[] = {
        {R"({"resources":{"3":12,"5":4}})", {"4 for 201"}},
        {R"({"resources":{"3":12}})", {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bonus);
        told.clear();
        records.clear();
        Simulated& gardener = Gardener("idle", std::nullopt, ("b" + std::to_string(++n)).c_str());
        auto resident = gardener.GetEntity<ResidentEntity>();
        resident->SetMatchBonus(Reward::FromDict(Json::Parse(c.bonus).AsDictionary()));
        resident->SetFullnessLength(600);
        gardener.EnterInitialState(EntityManager::ResidentActions->at("wait_bonus").get(), World());
        ItemDropManager& dropManager = *TheGame().dropManager;
        const size_t drops = dropManager.ItemDrops().size() + dropManager.PendingItemDrops().size();
        Frames(1);
        Send(gardener, Command::TYPE::CLICKED, std::nullopt);
        Frames(2);
        const uint64_t tapped = MVUtils::EpochTime();
        EXPECT_EQ(StateOf(gardener), "cheer_bonus");
        EXPECT_EQ(Codes(), "cmb");
        EXPECT_EQ(KeysOf("cmb"), "match_bonus,entityId,definitionId,simType,dropID");
        EXPECT_GT(dropManager.ItemDrops().size() + dropManager.PendingItemDrops().size(), drops);
        EXPECT_FALSE(resident->MatchBonus());
        EXPECT_LE(tapped + 600 - resident->HungryAt(), 1u);
        EXPECT_EQ(told, c.told);
        // The COMPLETE falls due 2 s on, counted in the clock's whole seconds.
        Frames(8);
        EXPECT_EQ(StateOf(gardener), "cheer_bonus");
        Frames(15);
        EXPECT_EQ(StateOf(gardener), "wander_full");
    }
    ResourceManager::QUIBBLY_GAMES_CURRENCY = seasonal;
}

// The bonus roll: the paytables' draws added up, a forced bonus reward used once, nothing for a
// good no paytable pays for.
TEST_F(ResidentFeedingTest, TheBonusRoll) {
    Simulated& gardener = Gardener("idle", kBread);
    auto resident = gardener.GetEntity<ResidentEntity>();
    auto both = std::make_shared<ResidentEntity::PaytableArray>();
    both->push_back(TheGame().paytableManager->Get(2));
    both->push_back(TheGame().paytableManager->Get(3));
    resident->SetBonusPaytables(both);
    const auto roll = [&](int32_t fed) {
        records.clear();
        Simulated::Resident::TryEatState::GenerateAndRecordBonusEarned(World(), gardener, fed);
        const RewardPtr bonus = resident->MatchBonus();
        return (bonus ? Json::Write(Value(bonus->ToDict()->Get("resources").AsDictionary()))
                      : std::string("null")) +
               " " + Codes();
    };
    // Paytable 2 pays 10 coins and 2 XP for bread, paytable 3 20 coins and 4 XP.
    EXPECT_EQ(roll(kBread), R"({"3":30,"5":6} emb)");
    resident->SetForcedBonusReward(PaysCoins());
    EXPECT_EQ(roll(kBread), R"({"3":3} emb)");
    EXPECT_EQ(roll(kBread), R"({"3":30,"5":6} emb)");
    EXPECT_EQ(roll(kPlum), "null ");

    // A draw that unlocks a recipe: 5 coins while "recipe_drops" is locked, else the recipe,
    // reserved at once.
    std::vector<int32_t> reserved;
    ScopedService<PaytableService> spin(
        TheGame().services.paytables, std::make_unique<FixedBonusSpin>(TheGame(), [] {
            return Reward::FromDict(Json::Parse(R"({"recipes":[7]})").AsDictionary());
        }));
    ScopedService<CraftingService> reserve(
        TheGame().services.crafting,
        std::make_unique<RecordingRecipeReservations>(
            TheGame(), [&reserved](int32_t recipe) { reserved.push_back(recipe); }));
    locked.insert("recipe_drops");
    EXPECT_EQ(roll(kBread), R"({"3":5} emb)");
    EXPECT_TRUE(resident->MatchBonus()->RecipeUnlocks()->empty());
    EXPECT_TRUE(reserved.empty());
    locked.clear();
    EXPECT_EQ(roll(kBread), "{} emb");
    EXPECT_EQ(reserved, std::vector<int32_t>{7});
}

// A wishing resident that could make no wish (it has no wish table) takes a shown good as a
// good it does not want.
TEST_F(ResidentFeedingTest, AResidentWithoutAWishTakesAShownGoodAsAnother) {
    tables[1] = nullptr;
    Simulated& gardener = Gardener("wishing", std::nullopt);
    EXPECT_FALSE(gardener.GetEntity<ResidentEntity>()->HungerResourceId());
    Frames(1);
    sounds.clear();
    Send(gardener, Command::TYPE::TEMPT, kBread);
    Frames(2);
    EXPECT_EQ(StateOf(gardener), "tempted");
    EXPECT_EQ(gardener.GetDisplayState().value_or(""), "acceptable");
    EXPECT_EQ(gardener.DynamicThinkingLabel()->Text(), Language::Get("!!FEED_MISMATCH_COMMENT"));
    EXPECT_EQ(sounds, std::vector<std::string>{"SomewhatTempted"});
}

// A full resident shown a good refuses it for 2 s and walks on.
TEST_F(ResidentFeedingTest, AFullResidentRefusesWhatItIsShown) {
    Simulated& gardener = Gardener("idle", std::nullopt);
    gardener.GetEntity<ResidentEntity>()->SetHungryAt(MVUtils::EpochTime() + 600);
    gardener.EnterInitialState(EntityManager::ResidentActions->at("wander_full").get(), World());
    Frames(1);
    sounds.clear();
    Send(gardener, Command::TYPE::TEMPT, kBread);
    Frames(2);
    EXPECT_EQ(StateOf(gardener), "not_tempted");
    EXPECT_EQ(gardener.GetDisplayState().value_or(""), "deny");
    EXPECT_EQ(sounds, std::vector<std::string>{"NotTempted"});
    Frames(8);
    EXPECT_EQ(StateOf(gardener), "not_tempted");
    Frames(15);
    EXPECT_EQ(StateOf(gardener), "wander_full");
    EXPECT_EQ(Codes(), "");
}

// Replayed records put the resident straight into their states.
TEST_F(ResidentFeedingTest, ReplayedRecordsEnterTheirStates) {
    const RewardPtr bonus =
        Reward::FromDict(Json::Parse(R"({"resources":{"3":5}})").AsDictionary());
    struct Case {
        const char* state;
        std::function<std::shared_ptr<PersistedSimulatedAction>(const Identity&)> record;
    };
    const std::vector<Case> cases = {
        {"wishing",
         [](const Identity& id) { return std::make_shared<NewWishAction>(id, kBread, kApple, 1); }},
        {"wander_hungry", [](const Identity& id) { return std::make_shared<FailWishAction>(id); }},
        {"try_spin",
         [](const Identity& id) {
             return std::make_shared<FeedUnitAction>(id, 600, kBread, std::nullopt, nullptr);
         }},
        {"wait_bonus",
         [&](const Identity& id) { return std::make_shared<EarnMatchBonusAction>(id, bonus); }},
        {"start_wander",
         [&](const Identity& id) { return std::make_shared<CollectMatchBonusAction>(id, bonus); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        Simulated& gardener = Gardener("idle", kApple, ("r" + std::to_string(++n)).c_str());
        c.record(gardener.Id())->Apply(TheGame(), MVUtils::EpochTime());
        EXPECT_EQ(StateOf(gardener), c.state);
    }
    // A replayed feeding: no wish nor expiry, full for the period from the record time, the
    // food taken.
    Simulated& fed = Gardener("wishing", kBread, "r8");
    fed.GetEntity<ResidentEntity>()->SetWishExpiresAt(MVUtils::EpochTime() + 50);
    const int32_t bread = Amount(kBread);
    FeedUnitAction feeding(fed.Id(), 600, kBread, kApple, nullptr);
    feeding.Apply(TheGame(), MVUtils::EpochTime());
    auto entity = fed.GetEntity<ResidentEntity>();
    EXPECT_FALSE(entity->HungerResourceId());
    EXPECT_FALSE(entity->WishExpiresAt());
    EXPECT_EQ(entity->HungryAt(), feeding.GetTime() + 600);
    EXPECT_EQ(entity->PreviousResourceId(), kApple);
    EXPECT_EQ(Amount(kBread), bread - 1);

    // A bonus record without a bonus changes no state.
    Simulated& gardener = Gardener("wishing", kApple, "r9");
    EarnMatchBonusAction(gardener.Id(), nullptr).Apply(TheGame(), MVUtils::EpochTime());
    EXPECT_EQ(StateOf(gardener), "wishing");
}

}  // namespace
}  // namespace town::test
