// The busy resident's window over the demo town: closing once its task is over, the task rush
// confirmed and declined, the task video finishing the task only on its acknowledgement, the wish
// video through the idle window, and a task shown only to its own resident.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "economy/tasks/Task.h"
#include "economy/tasks/TaskManager.h"
#include "foundation/MVUtils.h"
#include "gui/screens/smalldialogs/KXGUIFoundItemScreen.h"
#include "gui/toolkit/KXGUI.h"
#include "session/modes/ResidentWindowsFixture.h"
#include "session/modes/UnitBusy.h"
#include "support/LogCapture.h"

namespace town::test {
namespace {

using TYPE = Command::TYPE;

constexpr int32_t kGardener = 201;
constexpr int32_t kBaker = 202;
constexpr int32_t kTendGarden = 401;
constexpr int32_t kBakeBread = 402;
constexpr const char* kTaskScope = "rewardedvideo_speedup_tasks";

class UnitBusyTest : public ResidentWindowsFixture {
  protected:
    // The resident's task started now, its window open.
    std::shared_ptr<Task> OpenBusy(int32_t resident, int32_t taskDid) {
        std::shared_ptr<Task> task = game_->taskManager->CreateActiveTask(*game_, taskDid);
        EXPECT_NE(task, nullptr);
        Open(resident, "UnitBusy");
        return task;
    }
    KXGUICharacterBusyScreen& Window() { return *Properties().unitBusyWindow; }
    static KXGUIFoundItemScreen* Acknowledgement() {
        return dynamic_cast<KXGUIFoundItemScreen*>(KXGUI::GetInstance()->PeekGUIScreen());
    }
};

// The window stays while the task runs; a task whose time is up (its reward not yet collected)
// or a task gone closes it on the next frame.
TEST_F(UnitBusyTest, TheWindowClosesOnceTheTaskIsOver) {
    enum class Then { Runs, TimeUp, Gone };
    struct Case {
        const char* name;
        Then then;
        std::vector<std::string> queued;
    };
    const Case cases[] = {
        {"runs", Then::Runs, {}},
        {"time up, reward uncollected", Then::TimeUp, {"Playing (new)"}},
        {"collected", Then::Gone, {"Playing (new)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<Task> task = OpenBusy(kGardener, kTendGarden);
        ASSERT_EQ(Window().m_pTask, task);
        if (c.then == Then::TimeUp) task->m_ulCompleteTime = MVUtils::EpochTime();
        if (c.then == Then::Gone) game_->taskManager->RemoveActiveTask(kTendGarden);
        S().TheState()->OnUpdate(S());
        EXPECT_EQ(Queued(), c.queued);
        S().ChangeState("Playing", true);
        Step();
        game_->taskManager->RemoveActiveTask(kTendGarden);
    }
}

// Accepted, the rush pays its price once, finishes the task now, records "tra" and sends
// RUSH_TASK, then passes through the window to play; declined, nothing is spent or sent.
TEST_F(UnitBusyTest, TheTaskRushSpendsOnceOnlyWhenAccepted) {
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "accepted" : "declined");
        std::shared_ptr<Task> task = OpenBusy(kGardener, kTendGarden);
        Window().m_pRushTaskAction();
        const std::shared_ptr<Session::HardSpendActions> actions = Properties().hardSpendActions;
        ASSERT_NE(actions, nullptr);
        EXPECT_EQ(Queued(), std::vector<std::string>{"HardSpendConfirm (same)"});
        EXPECT_TRUE(Properties().transitionSilently);
        Step();
        const int32_t price = Session::HardSpendActions::PremiumAmount(actions->CostNow());
        ASSERT_GT(price, 0);
        const int32_t gems = Gems();
        if (accept) {
            actions->execute();
            actions->complete();
        } else {
            actions->cancel();
        }
        EXPECT_EQ(Gems(), accept ? gems - price : gems);
        EXPECT_EQ(records_, accept ? std::vector<std::string>{"tra"} : std::vector<std::string>{});
        EXPECT_EQ(Sent(kGardener, {TYPE::RUSH_TASK}),
                  accept ? std::vector<std::string>{"RUSH_TASK"} : std::vector<std::string>{});
        EXPECT_EQ(task->GetTimeLeft() == 0, accept);
        const std::vector<std::string> next =
            accept ? std::vector<std::string>{"UnitBusy (new)", "Playing (new)"}
                   : std::vector<std::string>{"UnitBusy (new)"};
        EXPECT_EQ(Queued(), next);
        S().ChangeState("Playing", true);
        Step();
        game_->taskManager->RemoveActiveTask(kTendGarden);
        Forget();
    }
}

// The task video's reward shows its acknowledgement and changes nothing until ok, which finishes
// the whole task for free whatever the minutes; a reward of nothing or of another scope shows
// nothing.
TEST_F(UnitBusyTest, TheTaskVideoFinishesTheTaskOnlyOnOk) {
    struct Case {
        const char* name;
        std::string rewardName;
        int32_t minutes;
        bool finishes;
    };
    const Case cases[] = {
        {"a minute", kTaskScope, 1, true},
        {"nothing", kTaskScope, 0, false},
        {"another scope", "rewardedvideo_speedup_wish", 15, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::AdService::SetContentReady(kTaskScope, true);
        std::shared_ptr<Task> task = OpenBusy(kGardener, kTendGarden);
        ASSERT_TRUE(Window().m_pWatchTaskAdAction);
        Window().m_pWatchTaskAdAction();
        EXPECT_TRUE(Queued().empty());
        const int32_t gems = Gems();

        Reward(c.rewardName, c.minutes);
        EXPECT_TRUE(records_.empty());
        EXPECT_GT(task->GetTimeLeft(), 0u);
        KXGUIFoundItemScreen* shown = Acknowledgement();
        ASSERT_EQ(shown != nullptr, c.finishes);
        if (shown) {
            auto ok = std::dynamic_pointer_cast<KXGUIButton>(shown->FindChild("okay"));
            ASSERT_NE(ok, nullptr);
            ok->MockClick();
            EXPECT_EQ(Acknowledgement(), nullptr);
            EXPECT_EQ(records_, std::vector<std::string>{"tra"});
            EXPECT_EQ(Sent(kGardener, {TYPE::RUSH_TASK}), std::vector<std::string>{"RUSH_TASK"});
            EXPECT_EQ(task->GetTimeLeft(), 0u);
            EXPECT_EQ(Queued(), (std::vector<std::string>{"UnitIdle (new)", "Playing (new)"}));
        }
        EXPECT_EQ(Gems(), gems);
        S().ChangeState("Playing", true);
        Step();
        game_->taskManager->RemoveActiveTask(kTendGarden);
        Forget();
    }
}

// The wish video from the busy window leaves through the idle window.
TEST_F(UnitBusyTest, TheWishVideoGoesThroughTheIdleWindow) {
    platform::AdService::SetContentReady("rewardedvideo_speedup_wish", true);
    Entity(kGardener)->SetHungerResourceId(std::nullopt);
    OpenBusy(kGardener, kTendGarden);
    ASSERT_TRUE(Window().m_pWishWidget->m_pOnWatchAdAction);
    Window().m_pWishWidget->m_pOnWatchAdAction();
    EXPECT_EQ(Queued(), (std::vector<std::string>{"UnitIdle (new)", "Playing (new)"}));
    EXPECT_EQ(platform::AdService::Shown().back(), "rewardedvideo_speedup_wish");
}

// The task kept from the baker's window is not shown or rushed in the gardener's, who has none:
// the gardener's window offers no rush and leaves for play on its first frame.
TEST_F(UnitBusyTest, AnotherResidentsTaskIsNeverShown) {
    std::shared_ptr<Task> baking = OpenBusy(kBaker, kBakeBread);
    EXPECT_EQ(Properties().unitBusyTask, baking);
    S().ChangeState("Playing", true);
    Step();

    Open(kGardener, "UnitBusy");
    EXPECT_EQ(Window().m_pTask, nullptr);
    Window().m_pRushTaskAction();
    EXPECT_EQ(Properties().hardSpendActions, nullptr);
    // The window's first frame has run.
    EXPECT_EQ(Queued(), std::vector<std::string>{"Playing (new)"});
    // Back at the baker's, its own kept task is shown again once it is no longer running.
    S().ChangeState("Playing", true);
    Step();
    game_->taskManager->RemoveActiveTask(kBakeBread);
    Open(kBaker, "UnitBusy");
    EXPECT_EQ(Window().m_pTask, baking);
}

TEST_F(UnitBusyTest, NoSelectionLeadsToPlay) {
    LogCapture log;
    game_->selected = nullptr;
    S().ChangeState("UnitBusy", true);
    S().ProcessStateChanges();
    EXPECT_EQ(Queued(), std::vector<std::string>{"Playing (new)"});
    EXPECT_NE(LogCapture::ConsoleLog().find(
                  "attempted to transition to unit busy without a selected entity"),
              std::string::npos);
}

}  // namespace
}  // namespace town::test
