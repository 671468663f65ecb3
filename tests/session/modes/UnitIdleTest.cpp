// The idle resident's window over the demo town: what its wish buttons do with and without a
// wish, starting a task, the costume put on at a task or a close, the declined rush and the wish
// video's reward.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/Cost.h"
#include "foundation/MVUtils.h"
#include "gamestate/actions/ResidentRecords.h"
#include "gui/screens/smalldialogs/KXGUIFoundItemScreen.h"
#include "gui/toolkit/KXGUI.h"
#include "session/modes/ResidentWindowsFixture.h"
#include "session/modes/UnitIdle.h"
#include "session/modes/WindowSteps.h"
#include "support/LogCapture.h"

namespace town::test {
namespace {

using Idle = Session::UnitIdle;
using TYPE = Command::TYPE;

constexpr int32_t kGardener = 201;
constexpr int32_t kBaker = 202;
constexpr int32_t kApple = 102;
constexpr const char* kWishScope = "rewardedvideo_speedup_wish";

class UnitIdleTest : public ResidentWindowsFixture {
  protected:
    void SetUp() override {
        ResidentWindowsFixture::SetUp();
        if (HasFatalFailure()) return;
        const Identity& id = Resident(kGardener)->Id();
        if (!ResidentRecords::SavedUnit(game_->gameState, id)) {
            DictPtr unit = Dictionary::Create();
            unit->Set("did", kGardener);
            unit->Set("label", id.Describe());
            MVUtils::LoadList(MVUtils::LoadDict(game_->gameState, "farm"), "units", ListKind::Any)
                ->Add(Value(unit));
        }
    }
    DictPtr GardenerRecord() {
        return ResidentRecords::SavedUnit(game_->gameState, Resident(kGardener)->Id());
    }
    std::vector<std::string> SentByGardener() {
        return Sent(kGardener, {TYPE::FEED, TYPE::RUSH, TYPE::ABORT, TYPE::HUNGER});
    }
    static bool Acknowledging() {
        return dynamic_cast<KXGUIFoundItemScreen*>(KXGUI::GetInstance()->PeekGUIScreen()) !=
               nullptr;
    }
};

// With a wish, feeding offers that food and leads to play; without one, the wait for the next
// wish can be rushed or shortened by a video, offered only while one is ready.
TEST_F(UnitIdleTest, TheWishDecidesWhatTheWishButtonsDo) {
    enum class Press { Feed, Rush, Watch };
    struct Case {
        const char* name;
        bool wishing;
        bool videoReady;
        Press press;
        bool watchOffered;
        std::vector<std::string> sent;
        std::vector<std::string> queued;
    };
    const Case cases[] = {
        {"feed a wish", true, true, Press::Feed, false, {"FEED"}, {"Playing (new)"}},
        {"rush with a wish", true, true, Press::Rush, false, {}, {}},
        {"feed without a wish", false, true, Press::Feed, true, {}, {}},
        {"rush the wait", false, false, Press::Rush, false, {}, {"HardSpendConfirm (same)"}},
        {"watch a video", false, true, Press::Watch, true, {}, {"UnitIdle (new)", "Playing (new)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Entity(kGardener)->SetHungerResourceId(c.wishing ? std::optional<int32_t>(kApple)
                                                         : std::nullopt);
        Entity(kGardener)->SetHungryAt(MVUtils::EpochTime() + 3600);
        platform::AdService::SetContentReady(kWishScope, c.videoReady);
        Open(kGardener, "UnitIdle");
        Properties().hardSpendActions.reset();
        KXGUICharacterWishWidget* wish = IdleWish();
        ASSERT_NE(wish, nullptr);
        EXPECT_EQ(static_cast<bool>(wish->m_pOnWatchAdAction), c.watchOffered);
        SentByGardener();  // what the resident's own behaviour queued
        switch (c.press) {
            case Press::Feed:
                wish->m_pFeedWishAction();
                break;
            case Press::Rush:
                wish->m_pRushWishAction();
                break;
            case Press::Watch:
                wish->m_pOnWatchAdAction();
                break;
        }
        EXPECT_EQ(SentByGardener(), c.sent);
        EXPECT_EQ(Queued(), c.queued);
        const bool handedOff = c.press == Press::Rush && !c.wishing;
        EXPECT_EQ(Properties().hardSpendActions != nullptr, handedOff);
        EXPECT_EQ(Properties().transitionSilently, handedOff);
        if (c.press == Press::Watch) {
            EXPECT_EQ(platform::AdService::Shown().back(), kWishScope);
        }
        Step();
        S().ChangeState("Playing", true);
        Step();
    }
}

// A startable task is recorded, announced by its voice-over then its sound, and leads to play;
// a blocked one leaves the window as it was.
TEST_F(UnitIdleTest, StartingATaskRecordsItAndLeadsToPlay) {
    struct Case {
        int32_t resident;
        int32_t task;
        std::vector<std::string> records;
        std::vector<std::string> sounds;
        std::vector<std::string> queued;
    };
    const Case cases[] = {
        {kBaker, 402, {"tsa"}, {"Vo_Baker_Hello", "Accept"}, {"Playing (new)"}},
        {kGardener, 404, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.task);
        Open(c.resident, "UnitIdle");
        Properties().unitIdleWindow->m_pDoTaskAction(c.task);
        EXPECT_EQ(records_, c.records);
        EXPECT_EQ(sounds_, c.sounds);
        EXPECT_EQ(Queued(), c.queued);
        EXPECT_EQ(game_->taskManager->IsTaskActive(c.task), !c.records.empty());
        Step();
    }
}

// The chosen costume is put on once, at a task start or as the window goes, on the resident the
// window was opened for; the one worn or a locked one changes nothing.
TEST_F(UnitIdleTest, TheChosenCostumeIsPutOnOnceAsTheWindowGoes) {
    constexpr int32_t kWorn = 301;
    constexpr int32_t kSunHat = 2;
    constexpr int32_t kLocked = 303;
    game_->costumeManager->UnlockCostume(kSunHat);
    ASSERT_FALSE(game_->costumeManager->IsCostumeUnlocked(kLocked));
    enum class Leave { Close, Task, SelectOtherThenClose };
    struct Case {
        const char* name;
        int32_t chosen;
        Leave leave;
        std::vector<std::string> records;
        int32_t wears;
    };
    const Case cases[] = {
        {"chosen then closed", kSunHat, Leave::Close, {"cca"}, kSunHat},
        {"chosen then a task", kSunHat, Leave::Task, {"cca", "tsa"}, kSunHat},
        {"the worn one", kWorn, Leave::Close, {}, kWorn},
        {"a locked one", kLocked, Leave::Close, {}, kWorn},
        {"another selected at leave", kSunHat, Leave::SelectOtherThenClose, {"cca"}, kSunHat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game_->taskManager->RemoveActiveTask(401);
        Entity(kGardener)->SetCostumeDID(kWorn);
        Entity(kBaker)->SetCostumeDID(302);
        Open(kGardener, "UnitIdle");
        Properties().unitIdleWindow->m_nCostumeDID = c.chosen;
        switch (c.leave) {
            case Leave::Task:
                Properties().unitIdleWindow->m_pDoTaskAction(401);
                break;
            case Leave::SelectOtherThenClose:
                game_->selected = Resident(kBaker);
                [[fallthrough]];
            case Leave::Close:
                S().ChangeState("Playing", true);
                break;
        }
        Step();
        EXPECT_EQ(State(), "Session+Playing");
        EXPECT_EQ(records_, c.records);
        EXPECT_EQ(Entity(kGardener)->CostumeDID(), c.wears);
        EXPECT_EQ(Entity(kBaker)->CostumeDID(), 302);
    }
}

// Declining the rush sends the resident ABORT and builds the window again; nothing is spent.
TEST_F(UnitIdleTest, ADeclinedRushRebuildsTheWindowAndSpendsNothing) {
    Entity(kGardener)->SetHungerResourceId(std::nullopt);
    Entity(kGardener)->SetHungryAt(MVUtils::EpochTime() + 1800);
    Entity(kGardener)->SetFullnessLength(3600);
    Entity(kGardener)->SetFullnessRushCostFull(
        std::make_shared<Cost>(std::make_shared<AmountMap>(AmountMap{{2, 10}})));
    Open(kGardener, "UnitIdle");
    const int32_t gems = Gems();
    IdleWish()->m_pRushWishAction();
    const std::shared_ptr<Session::HardSpendActions> actions = Properties().hardSpendActions;
    ASSERT_NE(actions, nullptr);
    EXPECT_GT(Session::HardSpendActions::PremiumAmount(actions->CostNow()), 0);
    Step();
    EXPECT_EQ(State(), "Session+HardSpendConfirm");
    ASSERT_NE(Properties().unitIdleWindow, nullptr);

    actions->cancel();
    EXPECT_EQ(SentByGardener(), std::vector<std::string>{"ABORT"});
    EXPECT_EQ(Queued(), std::vector<std::string>{"UnitIdle (new)"});
    Step();
    EXPECT_EQ(State(), "Session+UnitIdle");
    EXPECT_NE(Properties().unitIdleWindow, nullptr);
    EXPECT_FALSE(Properties().transitionSilently);
    EXPECT_EQ(Gems(), gems);
    EXPECT_TRUE(records_.empty());
}

// The wish video's reward: a part of the wait is taken off and saved; a reward covering the wait,
// or a wait already over, ends it free ("rh"); a reward of nothing, of another scope, or for a
// resident without its record grants nothing and shows no acknowledgement.
TEST_F(UnitIdleTest, TheWishVideoShortensOrEndsTheWait) {
    struct Case {
        const char* name;
        int64_t hungryIn;
        std::string rewardName;
        int32_t minutes;
        bool record;
        int64_t hungryInAfter;
        std::vector<std::string> records;
        std::vector<std::string> sent;
        bool acknowledged;
    };
    const std::string wish = kWishScope;
    const Case cases[] = {
        {"partial", 3600, wish, 15, true, 2700, {}, {}, true},
        {"full", 600, wish, 15, true, 0, {"rh"}, {"HUNGER"}, true},
        {"late", -600, wish, 15, true, 0, {"rh"}, {"HUNGER"}, true},
        {"nothing", 3600, wish, 0, true, 3600, {}, {}, false},
        {"another scope", 3600, "rewardedvideo_speedup_tasks", 15, true, 3600, {}, {}, false},
        {"no record", 3600, wish, 15, false, 3600, {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Entity(kGardener)->SetHungerResourceId(std::nullopt);
        platform::AdService::SetContentReady(kWishScope, true);
        Open(kGardener, "UnitIdle");
        IdleWish()->m_pOnWatchAdAction();
        Step();
        ASSERT_EQ(State(), "Session+Playing");
        // The wait as the video ends; no frame runs until the reward is in.
        const uint64_t now = MVUtils::EpochTime();
        Entity(kGardener)->SetHungryAt(now + c.hungryIn);
        Resident(kGardener)->timebarMixinArgs.hasTimebar = true;
        DictPtr saved = GardenerRecord();
        saved->Set("feed_ready_time", Value(now + c.hungryIn));
        if (!c.record) saved->Set("label", Value("elsewhere"));
        Forget();

        LogCapture log;
        Reward(c.rewardName, c.minutes);
        EXPECT_EQ(Entity(kGardener)->HungryAt(), now + c.hungryInAfter);
        if (c.records.empty()) {
            EXPECT_EQ(static_cast<uint64_t>(saved->Get("feed_ready_time").NumberAsDouble()),
                      now + c.hungryInAfter);
        }
        EXPECT_EQ(records_, c.records);
        EXPECT_EQ(SentByGardener(), c.sent);
        EXPECT_EQ(Acknowledging(), c.acknowledged);
        if (!c.records.empty()) {
            EXPECT_FALSE(Resident(kGardener)->timebarMixinArgs.hasTimebar);
        }
        EXPECT_EQ(log.Texts(platform::LogLevel::Warning).empty() &&
                      log.Texts(platform::LogLevel::Error).empty(),
                  c.acknowledged);
        if (c.acknowledged) KXUIBuilder::ReleaseTopScreen();
        if (!c.record) saved->Set("label", Value(Resident(kGardener)->Id().Describe()));
    }
}

}  // namespace
}  // namespace town::test
