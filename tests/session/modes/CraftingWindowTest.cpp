// The crafting window's mode over the demo town: which slot or annex a craft takes, what a
// refused craft leaves alone, the forced slot, the goods column, and the slot buttons (rush,
// buying a slot, the rewarded video).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/Cost.h"
#include "content/EntityManager.h"
#include "content/ResourceManager.h"
#include "economy/crafting/CraftingManager.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "gamestate/actions/PersistedSimulatedAction.h"
#include "gamestate/actions/PurchaseCraftingSlotAction.h"
#include "gui/screens/KXGUIInventoryHudWidget.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "gui/screens/crafting/KXGUICraftingScreen.h"
#include "gui/screens/residents/ResidentTownFixture.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "guidance/SessionActionTracker.h"
#include "guidance/definitions/ForceCraftingInstanceSlot.h"
#include "platform/services/AdService.h"
#include "quests/DumbCondition.h"
#include "services/ads/KXUpsightADManager.h"
#include "session/AndroidBack.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/BrowsingRecipes.h"
#include "session/modes/HardSpendActions.h"
#include "session/modes/HardSpendConfirm.h"
#include "support/LogCapture.h"
#include "support/RecordingSounds.h"
#include "support/ScopedService.h"
#include "world/simulation/entities/BuildingEntity.h"

namespace town::test {
namespace {

using platform::LogLevel;

// Drives the crafting mode's entry points against a live demo game and then checks the effects:
// crafts held by the manager, goods held, saved records, queued mode changes, sounds and log
// lines. The fixture selects a bakery, stocks it and taps the sound and record hooks, so a test
// acts once and reads what came out. Most tests call the static functions of the mode directly;
// those that need the window or the goods column go through OnEnter and OnLeave. State carries
// over between the cases of one loop, so each loop first removes what the previous case left
// behind.
constexpr int32_t kBakery = 20;
constexpr int32_t kKitchen = 22;
constexpr int32_t kStove = 61;
constexpr int32_t kPantry = 62;
constexpr int32_t kBread = 1001;  // 60 s, two apples
constexpr int32_t kApple = 102;
constexpr int32_t kGems = 2;
constexpr const char* kScope = "rewardedvideo_speedup_crafting";

// Owns the selected bakery and the logs that tests compare against. The mode reads the building
// from game_->selected, so a test about another building must change that selection before it
// crafts.
class CraftingWindowTest : public ResidentTownFixture {
  protected:
    // The base fixture must run first, since it provides the game used here. Stock is added on top
    // of whatever the demo town holds, so tests compare amounts before and after instead of
    // expecting exactly 100.
    void SetUp() override {
        ResidentTownFixture::SetUp();
        bakery_ = game_->simulation->FindSimulated(std::optional<int32_t>(kBakery));
        ASSERT_NE(bakery_, nullptr);
        game_->selected = bakery_;
        game_->craftManager->UnlockRecipe(kBread, *game_);
        game_->resourceManager->Add(kApple, 100, *game_);
        game_->resourceManager->Add(kGems, 100, *game_);
        Building(bakery_)->SetSlots(2);
        // The bakery as a save lists it, for the records that confirm into it.
        DictPtr saved = Dictionary::Create();
        // The label has to match the bakery's identity. "crafting_slots" starts at the same 2 as
        // the entity, so the save and the live building agree.
        saved->Set("label", "bakery");
        saved->Set("did", kBakery);
        saved->Set("crafting_slots", 2);
        MVUtils::GetOrCreateList(MVUtils::LoadDict(game_->gameState, "farm"), "buildings",
                                 ListKind::Any)
            ->Add(saved);
        // The recorder appends each sound's id to the log and ignores the float argument.
        sounds_.emplace(game_->services.sounds,
                        std::make_unique<RecordingSounds>(
                            [this](const std::string& id, float) { sounds.push_back(id); }));
        // Every record still goes to the game; its code is kept too.
        auto record = game_->simulation->ModifyGameStateSimulated;
        // The previous handler is copied before it is replaced. Capturing the member itself would
        // make the wrapper call itself forever. The record is logged first and then passed on, so
        // game state still changes as it would without the wrapper.
        game_->simulation->ModifyGameStateSimulated =
            [this, record](Simulated& s, const std::shared_ptr<PersistedSimulatedAction>& a) {
                records.push_back(a);
                record(s, a);
            };
        session_ = TheSession();
    }
    // Pops what is left on the back stack, which is reached through a shared instance and could
    // otherwise carry entries into the next test. The sound replacement is dropped before the base
    // teardown because it was installed on a service of the game; left alone, it would be
    // destroyed only later, with the fixture object.
    void TearDown() override {
        AndroidBack* back = AndroidBack::getInstance();
        while (back->Height() > 0) back->pop();
        game_->selected = nullptr;
        sounds_.reset();
        ResidentTownFixture::TearDown();
    }

    std::shared_ptr<BuildingEntity> Building(Simulated* s) {
        return s->GetEntity<BuildingEntity>();
    }
    CraftingManager& Crafts() { return *game_->craftManager; }
    CraftingRecipePtr Bread() { return Crafts().GetRecipeById(kBread); }
    int32_t Held(int32_t did) { return game_->resourceManager->Query(did); }
    // A running craft of bread in the slot, due in `left` seconds (negative: overdue), with its
    // saved record.
    void Busy(Simulated* s, int32_t slot, int64_t left) {
        // The sum is done in signed arithmetic so that a negative `left` gives a time in the past:
        // with -300 the craft was due five minutes ago.
        const uint64_t ready =
            static_cast<uint64_t>(static_cast<int64_t>(MVUtils::EpochTime()) + left);
        RewardPtr reward = std::make_shared<Reward>();
        (*reward->ResourceAmounts())[101] = 1;
        // The assertion returns from this helper only. If the manager refuses the craft, no saved
        // record is written, but the calling test carries on.
        ASSERT_TRUE(Crafts().AddCraftingInstance(
            std::make_shared<CraftingInstance>(s->Id(), slot, ready, kBread, reward)));
        // The same building, slot and ready time go into the save, because a video reward changes
        // the live craft and its saved record together. Records are appended without removing
        // older ones, so a test that reads them by position must empty the list first.
        DictPtr record = Dictionary::Create();
        record->Set("building_label", s->Id().Describe());
        record->Set("slot_id", slot);
        record->Set("ready_time", ready);
        record->Set("recipe_id", kBread);
        record->Set("reward", reward->ToDict());
        MVUtils::GetOrCreateList(MVUtils::LoadDict(game_->gameState, "farm"), "crafts",
                                 ListKind::Any)
            ->Add(record);
    }
    // The slots of the building that hold a craft.
    std::set<int32_t> Running(Simulated* s, int32_t upTo = 8) {
        // Probes slots 0 to upTo - 1, so a craft in slot 8 or above goes unseen with the default.
        // The result is a copy, which lets callers remove crafts while looping over it.
        std::set<int32_t> slots;
        for (int32_t i = 0; i < upTo; ++i)
            if (Crafts().GetCraftingInstance(s->Id(), i)) slots.insert(i);
        return slots;
    }
    std::vector<std::string> Codes() const {
        std::vector<std::string> codes;
        for (const auto& r : records) codes.push_back(r->Type());
        return codes;
    }
    // Gives each request as its state plus "(new)" or "(same)" for whether it changes context.
    // Requests pile up during a test, so callers look at the last entry or compare against an
    // earlier size.
    std::vector<std::string> Queued() const {
        std::vector<std::string> names;
        for (const auto& request : session_->QueuedStateChanges())
            names.push_back(request.state + (request.changeContext ? " (new)" : " (same)"));
        return names;
    }
    // Leaves a forced slot in the session's mailbox, where the craft code looks for it. The number
    // is pasted into the JSON unchecked, so out-of-range values such as -1 or 5 can be posted on
    // purpose.
    void PostForcedSlot(int32_t slot) {
        auto step = ForceCraftingInstanceSlot::Create(
            Json::Parse(R"({"type":"force_crafting_instance_slot","slot_id":)" +
                        std::to_string(slot) + "}")
                .AsDictionary(),
            1, std::make_shared<DumbCondition>(0), 0);
        session_->AddAsyncResponse(ForceCraftingInstanceSlot::MAILBOX_KEY,
                                   Value::FromObject(std::make_shared<SessionActionTracker>(step)));
    }
    // The kitchen, which crafts in its annexes: a stove and a pantry, one slot each.
    Simulated* Kitchen() {
        const Identity id("kitchen");
        EntityPtr entity = game_->entities->Create(EntityType::BUILDING, kKitchen, &id, true);
        Simulated* kitchen =
            game_->simulation
                ->CreateSimulated(entity, EntityManager::BuildingActions->at("active").get(),
                                  platform::Vector2(30, 6))
                .get();
        int32_t did = kStove;
        for (const char* label : {"stove", "pantry"}) {
            const Identity annexId(label);
            // The increment happens as the annex is created, so the position below already sees
            // the next value. The stove gets id 61 and x = 30 + 62 - 61 = 31; the pantry gets id
            // 62 and x = 32.
            EntityPtr annex = game_->entities->Create(EntityType::ANNEX | EntityType::BUILDING,
                                                      did++, &annexId, true);
            annex->GetDecorator<BuildingEntity>()->SetSlots(1);
            annexes_.push_back(
                game_->simulation
                    ->CreateSimulated(annex, EntityManager::AnnexActions->at("active").get(),
                                      platform::Vector2(static_cast<float>(30 + did - kStove), 9))
                    .get());
            // Registration follows the same order as annexes_, which keeps index 0 the stove and
            // index 1 the pantry on both sides.
            Building(kitchen)->RegisterAnnex(annex);
        }
        return kitchen;
    }
    // Valid only while the mode is entered, since the pointer is dereferenced without a check and
    // is null when no window was built.
    KXGUICraftingScreen& Window() { return *session_->properties->recipesWindow; }

    Session::BrowsingRecipes mode_;
    Session* session_ = nullptr;
    Simulated* bakery_ = nullptr;
    std::vector<Simulated*> annexes_;
    // Declared before sounds_, so it is destroyed after the recorder that writes into it.
    std::vector<std::string> sounds;
    std::vector<std::shared_ptr<PersistedSimulatedAction>> records;
    std::optional<ScopedService<SoundService>> sounds_;
};

// Each case sets the slot count and the busy slots, fires the window's craft event and checks
// slot, apples, record and sound together. A forced slot that is busy or out of range is not a
// refusal: it logs a warning and falls back to the lowest free slot. With slot 0 forced but busy,
// the craft lands in slot 1.
TEST_F(CraftingWindowTest, TheCraftButtonTakesTheLowestFreeSlotOrRefusesBeforeSpending) {
    struct Case {
        const char* name;
        int32_t slots;
        std::set<int32_t> busy;
        std::optional<int32_t> forced;
        int32_t expected;  // -1: refused
        bool warned;
    };
    const Case cases[] = {
        {"3 slots, 2 busy", 3, {0, 1}, std::nullopt, 2, false},
        {"a gap is filled first", 3, {0, 2}, std::nullopt, 1, false},
        {"all 3 busy", 3, {0, 1, 2}, std::nullopt, -1, false},
        {"a forced free slot", 3, {}, 1, 1, false},
        {"a forced busy slot", 3, {0}, 0, 1, true},
        {"a forced slot beyond the building's", 3, {}, 5, 0, true},
        {"a forced negative slot", 3, {}, -1, 0, true},
        {"a building without a slot", 0, {}, std::nullopt, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Crafts from the previous case would otherwise count as busy slots here.
        for (int32_t slot : Running(bakery_)) Crafts().RemoveCraftingInstance(bakery_->Id(), slot);
        Building(bakery_)->SetSlots(c.slots);
        for (int32_t slot : c.busy) Busy(bakery_, slot, 30);
        mode_.OnEnter(*session_);
        ASSERT_NE(session_->properties->recipesWindow, nullptr);
        if (c.forced) PostForcedSlot(*c.forced);
        // Cleared after entering, so that only what the click causes is compared.
        sounds.clear();
        records.clear();
        const int32_t apples = Held(kApple);
        LogCapture log;
        Window().MakeRecipeClickedEvent.FireEvent(Bread());
        std::set<int32_t> after = c.busy;
        // A refused case expects the busy set unchanged; an accepted one expects exactly one slot
        // more. For busy {0, 2} and expected 1 that is {0, 1, 2}.
        if (c.expected >= 0) after.insert(c.expected);
        EXPECT_EQ(Running(bakery_), after);
        if (c.expected >= 0) {
            EXPECT_EQ(Held(kApple), apples - 2);
            EXPECT_EQ(Codes(), std::vector<std::string>{"cs"});
            EXPECT_EQ(sounds, std::vector<std::string>{"CloseTidefareMenu"});
        } else {
            EXPECT_EQ(Held(kApple), apples);
            EXPECT_TRUE(Codes().empty());
            EXPECT_EQ(sounds, std::vector<std::string>{"Error"});
        }
        // The warning says "annex" even for a plain slot. Cases without a forced slot build the
        // text for 0 and expect it to be absent.
        const std::string busy = "Tried to force crafting into annex " +
                                 std::to_string(c.forced.value_or(0)) +
                                 ", but that annex is already crafting!";
        EXPECT_EQ(log.Contains(LogLevel::Warning, busy), c.warned);
        // Set by hand so that each case leaves the mode the same way, whatever the click did to
        // the flag.
        session_->properties->transitionSilently = false;
        mode_.OnLeave(*session_);
    }
}

// The kitchen's crafts go into slot 0 of one of its annexes, so here a forced number picks an
// annex and not a slot. An index it does not have gets the same warning as a busy one and falls
// back to the first free annex. With both busy the craft is refused and no apples are spent.
TEST_F(CraftingWindowTest, AShuntingBuildingCraftsInItsFirstFreeAnnex) {
    Simulated* kitchen = Kitchen();
    ASSERT_EQ(annexes_.size(), 2u);
    game_->selected = kitchen;
    struct Case {
        const char* name;
        std::set<int32_t> busyAnnexes;
        std::optional<int32_t> forced;
        int32_t expected;  // the annex; -1: refused
        const char* warning;
    };
    const Case cases[] = {
        {"the first busy", {0}, std::nullopt, 1, nullptr},
        {"both free", {}, std::nullopt, 0, nullptr},
        {"the second forced", {}, 1, 1, nullptr},
        {"a forced busy annex",
         {0},
         0,
         1,
         "Tried to force crafting into annex 0, but that annex is already crafting!"},
        {"a forced annex it does not have",
         {},
         7,
         0,
         "Tried to force crafting into annex 7, but that annex is already crafting!"},
        {"both busy",
         {0, 1},
         std::nullopt,
         -1,
         "Trying to craft but there are no free annexes for this building to shunt onto."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (Simulated* annex : annexes_)
            if (Crafts().GetCraftingInstance(annex->Id(), 0))
                Crafts().RemoveCraftingInstance(annex->Id(), 0);
        for (int32_t annex : c.busyAnnexes) Busy(annexes_[annex], 0, 30);
        if (c.forced) PostForcedSlot(*c.forced);
        sounds.clear();
        const int32_t apples = Held(kApple);
        LogCapture log;
        // No window is passed, as the mode is never entered here; the building comes from the
        // selection alone.
        Session::BrowsingRecipes::CraftRecipe(*session_, nullptr, Bread());
        for (int32_t annex = 0; annex < 2; ++annex) {
            // An annex should hold a craft if it was busy beforehand or is the expected one. Both
            // are checked, so a craft landing in the wrong annex fails twice.
            const bool crafting = c.busyAnnexes.count(annex) || annex == c.expected;
            EXPECT_EQ(Running(annexes_[annex]),
                      crafting ? std::set<int32_t>{0} : std::set<int32_t>{})
                << annex;
        }
        EXPECT_EQ(Held(kApple), c.expected < 0 ? apples : apples - 2);
        if (c.expected < 0) {
            EXPECT_EQ(sounds, std::vector<std::string>{"Error"});
        }
        if (c.warning) {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
        }
    }
}

TEST_F(CraftingWindowTest, AForcedSlotAppliesToTheNextCraftOnly) {
    Building(bakery_)->SetSlots(3);
    PostForcedSlot(2);
    // The forced slot 2 wins although slots 0 and 1 are free. The second craft then takes slot 0,
    // the lowest one free.
    Session::BrowsingRecipes::CraftRecipe(*session_, nullptr, Bread());
    Session::BrowsingRecipes::CraftRecipe(*session_, nullptr, Bread());
    EXPECT_EQ(Running(bakery_), (std::set<int32_t>{0, 2}));
}

// Entering the mode shows the goods column if it is closed, and leaving puts it back. The first
// round starts closed and must end closed; the second enters over an open column, which must stay
// open.
TEST_F(CraftingWindowTest, TheGoodsColumnClosesAfterTheVisitOnlyWhenTheWindowOpenedIt) {
    for (const bool openBefore : {false, true}) {
        SCOPED_TRACE(openBefore ? "open before" : "closed before");
        mode_.OnEnter(*session_);
        std::shared_ptr<KXGUIStandardScreen> hud = session_->properties->recipesHud;
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(hud->inventory, nullptr);
        if (openBefore) {
            // Entered again over a column already open: the window opens nothing new.
            session_->properties->transitionSilently = true;
            // A silent leave keeps the column on screen, which produces the open state the second
            // round needs.
            mode_.OnLeave(*session_);
            // Takes any keep-open response out of the session, so the next entry has only the open
            // column itself to go by.
            session_->CheckAsyncRequest(Session::BrowsingRecipes::KEEP_INVENTORY_OPEN);
            mode_.OnEnter(*session_);
            hud = session_->properties->recipesHud;
        }
        EXPECT_GT(hud->inventory->CurrentCount(), 0);
        mode_.OnLeave(*session_);
        EXPECT_EQ(hud->inventory->CurrentCount() > 0, openBefore);
        // A response left behind here would affect a later visit to the mode.
        EXPECT_TRUE(
            session_->CheckAsyncRequest(Session::BrowsingRecipes::KEEP_INVENTORY_OPEN).IsNull());
        // Closes the column by hand so that the next round starts from a closed one.
        hud->CloseInventoryWidget();
    }
}

// The price is worked out whenever CostNow is called, not when the rush is requested. Ten gems for
// 60 seconds gives 5 at 30 seconds left. One second left is a sixth of a gem and rounds up to 1.
// From the ready time on it is 0.
TEST_F(CraftingWindowTest, ARushIsProratedAndFreeOnceTheCraftIsReady) {
    // Ten gems for the whole minute of bread.
    Bread()->rushCost = Cost::FromDict(Json::Parse(R"({"2":10})").AsDictionary());
    Busy(bakery_, 1, 30);
    Session::BrowsingRecipes::CraftProductionRush(*session_, 1);
    const auto spend = session_->properties->hardSpendActions;
    ASSERT_NE(spend, nullptr);
    // The request marks the coming transition as silent and keeps the context, so the confirmation
    // can come up over the crafting window.
    EXPECT_TRUE(session_->properties->transitionSilently);
    EXPECT_EQ(Queued().back(), "HardSpendConfirm (same)");
    EXPECT_EQ(spend->subjectDID, kBread);
    const struct {
        double after;  // seconds from the request
        int32_t gems;
    } rows[] = {
        {0, 5},
        {29, 1},  // a second left still costs one
        {30, 0},
        {90, 0},
    };
    const double start = 0;
    double at = start;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.after);
        // Rows hold times since the request, while the clock takes steps: 0, 29, 1 and 60 seconds.
        town_->Clock().Advance(row.after - at);
        at = row.after;
        EXPECT_EQ(Session::HardSpendActions::PremiumAmount(spend->CostNow()), row.gems);
    }
    // Shown now, the confirmation declines by itself and the window is built again.
    Session::HardSpendConfirm confirm;
    confirm.OnEnter(*session_);
    // The clock now stands 60 seconds past the ready time, so there is nothing left to pay for.
    // One update must queue the way back to the window without rushing the craft.
    const size_t queued = Queued().size();
    confirm.OnUpdate(*session_);
    ASSERT_GT(Queued().size(), queued);
    EXPECT_EQ(Queued().back(), "BrowsingRecipes (new)");
    EXPECT_FALSE(Crafts().GetCraftingInstance(bakery_->Id(), 1)->rushed);
    confirm.OnLeave(*session_);

    // Running the action directly shows that the rushed flag comes from it and not from the
    // confirmation's own update.
    spend->execute();
    EXPECT_TRUE(Crafts().GetCraftingInstance(bakery_->Id(), 1)->rushed);
}

// A slot index equal to the building's slot count means the next slot for sale, not a craft to
// rush. With 3 slots, index 3 offers the fourth.
TEST_F(CraftingWindowTest, BuyingTheNextSlotRecordsTheNewCountAndTheTableEndsTheOffer) {
    Building(bakery_)->SetSlots(3);
    // The price is looked up by the current count: 3 gives the cost of going from three slots to
    // four.
    const CostPtr price = Crafts().GetSlotExpandCost(kBakery, 3);
    ASSERT_NE(price, nullptr);
    Session::BrowsingRecipes::CraftProductionRush(*session_, 3);
    const auto spend = session_->properties->hardSpendActions;
    ASSERT_NE(spend, nullptr);
    EXPECT_EQ(spend->CostNow()->ToDict()->Count(), price->ToDict()->Count());
    const int32_t gems = Held(kGems);
    spend->execute();
    EXPECT_EQ(Building(bakery_)->Slots(), 4);
    ASSERT_EQ(Codes(), std::vector<std::string>{"pcs"});
    const auto bought = std::dynamic_pointer_cast<PurchaseCraftingSlotAction>(records.back());
    ASSERT_NE(bought, nullptr);
    // The record carries the resulting total, not an increment of one.
    EXPECT_EQ(bought->Slots(), 4);
    EXPECT_EQ(Held(kGems), gems - price->AmountOf(kGems));

    // The table sells no fifth slot.
    session_->properties->hardSpendActions = nullptr;
    const size_t queued = Queued().size();
    sounds.clear();
    LogCapture log;
    Session::BrowsingRecipes::CraftProductionRush(*session_, 4);
    EXPECT_EQ(session_->properties->hardSpendActions, nullptr);
    EXPECT_EQ(Queued().size(), queued);
    EXPECT_EQ(sounds, std::vector<std::string>{"Error"});
    EXPECT_FALSE(log.Texts(LogLevel::Error).empty());
}

// Minutes become seconds taken off the ready time: 1800 left minus 15 * 60 gives 900. If nothing
// remains, as with 600 - 900, the craft is finished at once. Slot 0 runs a second craft that must
// keep its time in both the manager and the save. A zero reward or another scope changes nothing
// and shows no message.
TEST_F(CraftingWindowTest, AVideoRewardShortensOrFinishesOnlyItsOwnCraft) {
    struct Case {
        const char* name;
        int64_t left;  // seconds
        const char* rewardName;
        int32_t minutes;
        int64_t expectedLeft;  // -1: finished
        bool acknowledged;
    };
    const Case cases[] = {
        {"30 min left, 15 skipped", 1800, kScope, 15, 900, true},
        {"10 min left, 15 skipped", 600, kScope, 15, -1, true},
        {"overdue by 5 min", -300, kScope, 15, -1, true},
        {"a reward of 0", 1800, kScope, 0, 1800, false},
        {"a reward for another scope", 1800, "rewardedvideo_speedup_wish", 15, 1800, false},
    };
    const int32_t gems = Held(kGems);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int32_t slot : Running(bakery_)) Crafts().RemoveCraftingInstance(bakery_->Id(), slot);
        // Busy appends records, so the list is emptied to make positions 0 and 1 stand for slots 0
        // and 1 of this case.
        MVUtils::LoadDict(game_->gameState, "farm")->Set("crafts", List::Create());
        // Rewards left on the building by a finished case would break the later checks that expect
        // none.
        Building(bakery_)->ClearCraftingRewards();
        Busy(bakery_, 0, 3600);
        Busy(bakery_, 1, c.left);
        // The exact comparisons below need the clock to stand still between the Busy calls and
        // this reading.
        const uint64_t now = MVUtils::EpochTime();
        mode_.OnEnter(*session_);
        // Remembered to tell whether the reward put a new screen on top.
        KXGUIScreen* under = KXGUI::GetInstance()->PeekGUIScreen();
        Session::BrowsingRecipes::ApplyCraftVideoReward(*session_, bakery_->Id(), 1, c.rewardName,
                                                        c.minutes);
        const DictPtr farm = MVUtils::LoadDict(game_->gameState, "farm");
        const ListPtr saved = MVUtils::LoadList(farm, "crafts", ListKind::Any);
        ASSERT_EQ(saved->Count(), 2u);
        const DictPtr other = (*saved)[0].AsDictionary();
        const DictPtr rewarded = (*saved)[1].AsDictionary();
        EXPECT_EQ(MVUtils::LoadUlong(other, "ready_time", 0), now + 3600);
        EXPECT_EQ(Crafts().GetCraftingInstance(bakery_->Id(), 0)->readyTimeUtc, now + 3600);
        const CraftingInstancePtr craft = Crafts().GetCraftingInstance(bakery_->Id(), 1);
        // A finished craft leaves the manager, and its reward moves onto the building, which goes
        // into its "reflecting" action. The saved record stays in the list with a ready time one
        // second in the past.
        if (c.expectedLeft < 0) {
            EXPECT_EQ(craft, nullptr);
            EXPECT_EQ(MVUtils::LoadUlong(rewarded, "ready_time", 0), now - 1);
            ASSERT_NE(Building(bakery_)->CraftRewards(), nullptr);
            EXPECT_EQ(Building(bakery_)->CraftRewards()->ResourceAmounts()->at(101), 1);
            EXPECT_EQ(bakery_->Action(), EntityManager::BuildingActions->at("reflecting").get());
        } else {
            ASSERT_NE(craft, nullptr);
            const uint64_t ready =
                static_cast<uint64_t>(static_cast<int64_t>(now) + c.expectedLeft);
            EXPECT_EQ(craft->readyTimeUtc, ready);
            EXPECT_EQ(MVUtils::LoadUlong(rewarded, "ready_time", 0), ready);
            EXPECT_EQ(Building(bakery_)->CraftRewards(), nullptr);
        }
        // The acknowledgement covers the hidden window.
        EXPECT_EQ(KXGUI::GetInstance()->PeekGUIScreen() != under, c.acknowledged);
        EXPECT_EQ(Window().IsActive(), !c.acknowledged);
        EXPECT_EQ(Held(kGems), gems);
        if (c.acknowledged) {
            auto message = std::dynamic_pointer_cast<KXGUILabel>(
                KXGUI::GetInstance()->PeekGUIScreen()->FindChild("message_label"));
            ASSERT_NE(message, nullptr);
            // The text names the minutes of the reward, not the time really saved: a craft with 10
            // minutes left still reports 15.
            EXPECT_EQ(message->Text(), "You skipped " + std::to_string(c.minutes) + "M!");
            KXUIBuilder::ReleaseTopScreen();
        }
        // The window was hidden under the message, so it is made active again before the mode is
        // left.
        Window().SetActive(true);
        mode_.OnLeave(*session_);
    }
}

// The live craft exists but its saved record is gone. The reward must then leave the live time
// alone too, since shortening only one would make them disagree. One error naming the building is
// logged and no message appears.
TEST_F(CraftingWindowTest, AVideoRewardWithoutItsSavedCraftChangesNothing) {
    Building(bakery_)->SetSlots(2);
    Busy(bakery_, 1, 1800);
    const uint64_t ready = Crafts().GetCraftingInstance(bakery_->Id(), 1)->readyTimeUtc;
    MVUtils::LoadDict(game_->gameState, "farm")->Set("crafts", List::Create());
    KXGUIScreen* top = KXGUI::GetInstance()->PeekGUIScreen();
    LogCapture log;
    Session::BrowsingRecipes::ApplyCraftVideoReward(*session_, bakery_->Id(), 1, kScope, 15);
    EXPECT_EQ(Crafts().GetCraftingInstance(bakery_->Id(), 1)->readyTimeUtc, ready);
    EXPECT_EQ(KXGUI::GetInstance()->PeekGUIScreen(), top);
    const auto errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("bakery"), std::string::npos);
}

// CheckRecipeForJelly has three outcomes: craft at once when no premium currency is needed, ask
// for confirmation when it is needed and held, or open the dialog when anything is short. The
// dialog covers ordinary goods as well, as the case of 500 apples shows. Only the first outcome
// starts a craft immediately.
TEST_F(CraftingWindowTest, APremiumPriceIsConfirmedFirstAndAMissingOneLeadsToTheDialog) {
    struct Case {
        const char* name;
        const char* price;
        std::vector<std::string> queued;
        bool craftedAtOnce;
    };
    const Case cases[] = {
        {"no premium currency", R"({"102":2})", {}, true},
        {"premium currency the player has",
         R"({"102":2,"2":5})",
         {"HardSpendConfirm (same)"},
         false},
        {"more premium currency than the player has",
         R"({"102":2,"2":500})",
         {"InsufficientDialog (new)"},
         false},
        {"too few apples", R"({"102":500})", {"InsufficientDialog (new)"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int32_t slot : Running(bakery_)) Crafts().RemoveCraftingInstance(bakery_->Id(), slot);
        // Replaces the price on the shared recipe, so it stays in force until the next case sets
        // its own.
        Bread()->cost = Cost::FromDict(Json::Parse(c.price).AsDictionary());
        session_->properties->hardSpendActions = nullptr;
        const size_t before = Queued().size();
        Session::BrowsingRecipes::CheckRecipeForJelly(*session_, nullptr, Bread());
        const std::vector<std::string> all = Queued();
        // Earlier cases leave their requests in the queue, so only the entries added after
        // `before` are compared.
        EXPECT_EQ(
            std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()),
            c.queued);
        EXPECT_EQ(Running(bakery_).size(), c.craftedAtOnce ? 1u : 0u);
    }
    // The confirmed premium craft pays its premium part only as it crafts.
    Bread()->cost = Cost::FromDict(Json::Parse(R"({"102":2,"2":5})").AsDictionary());
    Session::BrowsingRecipes::CheckRecipeForJelly(*session_, nullptr, Bread());
    const auto spend = session_->properties->hardSpendActions;
    ASSERT_NE(spend, nullptr);
    // The confirmation's cost holds the five gems alone; the two apples are not part of it.
    EXPECT_EQ(spend->CostNow()->ToDict()->Count(), 1u);
    EXPECT_EQ(Session::HardSpendActions::PremiumAmount(spend->CostNow()), 5);
    const int32_t gems = Held(kGems);
    spend->execute();
    EXPECT_EQ(Running(bakery_), std::set<int32_t>{0});
    EXPECT_EQ(Held(kGems), gems - 5);
}

// The kitchen has annexes 0 and 1, so -1 and 2 lie just outside on either side. The rush and the
// video each log one warning, hence two per index, and neither queues a change, makes an offer or
// shows an ad.
TEST_F(CraftingWindowTest, AnAnnexIndexTheBuildingDoesNotHaveIsIgnored) {
    game_->selected = Kitchen();
    const size_t queued = Queued().size();
    platform::AdService::Reset();
    for (const int32_t slot : {-1, 2}) {
        SCOPED_TRACE(slot);
        LogCapture log;
        Session::BrowsingRecipes::CraftProductionRush(*session_, slot);
        Session::BrowsingRecipes::WatchADCraftProduction(*session_, slot);
        EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 2u);
    }
    EXPECT_EQ(Queued().size(), queued);
    EXPECT_EQ(session_->properties->hardSpendActions, nullptr);
    EXPECT_TRUE(platform::AdService::Shown().empty());
}

// Starting the video stores a delegate that remembers the building and slot, along with data
// naming both for the ad service. Calling the delegate by hand stands for the end of the video: 15
// minutes make the craft ready 900 seconds sooner.
TEST_F(CraftingWindowTest, TheVideoOfASlotNamesItsCraftAndItsRewardShortensIt) {
    Busy(bakery_, 1, 1800);
    KXUpsightADManager* ads = game_->upsightADManager.get();
    ASSERT_NE(ads, nullptr);
    platform::AdService::Reset();
    Session::BrowsingRecipes::WatchADCraftProduction(*session_, 1);
    EXPECT_EQ(platform::AdService::Shown(), std::vector<std::string>{kScope});
    ASSERT_TRUE(ads->callData.has_value());
    EXPECT_EQ(ads->callData->at("adShowPoint"), "Accelerate_crafting_Bakery");
    EXPECT_EQ(ads->callData->at("adShowPointItemName"), "Accelerate_crafting_Bread");
    const uint64_t ready = Crafts().GetCraftingInstance(bakery_->Id(), 1)->readyTimeUtc;
    ASSERT_TRUE(ads->watchADDelegate);
    ads->watchADDelegate(kScope, 15);
    EXPECT_EQ(Crafts().GetCraftingInstance(bakery_->Id(), 1)->readyTimeUtc, ready - 900);
    // An empty slot shows the video without the craft's name.
    Session::BrowsingRecipes::WatchADCraftProduction(*session_, 0);
    ASSERT_TRUE(ads->callData.has_value());
    // The second call must build fresh data; an item name kept from the bread in slot 1 would show
    // up here.
    EXPECT_EQ(ads->callData->count("adShowPointItemName"), 0u);
}

// With no building selected, entering builds no window and queues a return to play in a new
// context.
TEST_F(CraftingWindowTest, WithoutASelectionTheWindowGoesBackToPlay) {
    game_->selected = nullptr;
    LogCapture log;
    mode_.OnEnter(*session_);
    EXPECT_EQ(Queued().back(), "Playing (new)");
    EXPECT_EQ(session_->properties->recipesWindow, nullptr);
}

}  // namespace
}  // namespace town::test
