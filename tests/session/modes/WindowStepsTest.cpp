// The window steps the resident, vendor and crafting modes share: the premium-spend hand-off,
// the way back to play through the window's own mode, and the checks on video rewards and on
// the time left.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gamestate/GameFixture.h"
#include "gui/screens/KXUIBuilder.h"
#include "session/Session.h"
#include "session/SessionSessionProperties.h"
#include "session/SessionState.h"
#include "session/modes/HardSpendActions.h"
#include "session/modes/WindowSteps.h"
#include "support/LogCapture.h"

namespace town::test {
namespace {

using Journal = std::vector<std::string>;

// Stands in for a real mode and does nothing but write its enters and leaves to the shared
// journal, so a test can check the exact order of transitions.
class JournalState : public Session::State {
  public:
    JournalState(const char* textForm, Journal& journal) : State(textForm), journal_(journal) {}
    void OnEnter(Session&) override { journal_.push_back(std::string("enter ") + ToString()); }
    void OnLeave(Session&) override { journal_.push_back(std::string("leave ") + ToString()); }

  private:
    // A reference, so the journal has to outlive the state.
    Journal& journal_;
};

// Swaps three registered modes for journal states, so that transitions run through the real
// session and registry without the work of the real modes.
class WindowStepsTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        for (const char* name : {"UnitIdle", "Playing", "HardSpendConfirm"}) {
            Session::RegisteredState* row = Session::FindState(name);
            // The registry is shared beyond this fixture, so each row's own state is remembered
            // before it is replaced.
            saved_.emplace(row, row->state);
            // The text form is taken from the state being replaced, so ToString still answers as
            // the real mode would, for example "Session+Playing".
            states_[name] = std::make_unique<JournalState>(row->state->ToString(), journal_);
            row->state = states_[name].get();
        }
        session_ = std::make_unique<Session>();
        session_->SetTheGame(std::shared_ptr<Game>(MakeGame(State())));
        // One new context goes to both the session and the fixture, so a later comparison tells
        // whether a change kept it.
        startContext_ = session_->currentGuiContext = KXUIBuilder::PushNewScreenContext();
    }
    void TearDown() override {
        // The session goes first, while the rows still point at living journal states. The rows
        // are then restored before states_ is destroyed with the fixture, or the registry would
        // keep dangling pointers.
        session_.reset();
        for (auto& [row, state] : saved_) row->state = state;
        GameFixture::TearDown();
    }
    // Shows the requests in queue order without processing them, each with a suffix that tells
    // whether it asks for a new gui context.
    std::vector<std::string> Queued() const {
        std::vector<std::string> names;
        for (const auto& request : session_->QueuedStateChanges())
            names.push_back(request.state + (request.changeContext ? " (new)" : " (same)"));
        return names;
    }

    // Declared before states_ and so destroyed after them, as the journal states refer to it.
    Journal journal_;
    std::map<Session::RegisteredState*, Session::State*> saved_;
    std::map<std::string, std::unique_ptr<JournalState>> states_;
    std::unique_ptr<Session> session_;
    std::shared_ptr<KXUIBuilder::ScreenContext> startContext_;
};

TEST_F(WindowStepsTest, AHandOffKeepsTheWindowAndAsksForTheConfirmationInTheSameContext) {
    // The callbacks are empty because the test checks only that this very object is passed on.
    auto actions = std::make_shared<Session::HardSpendActions>([] {}, nullptr, "Rush", 7, [] {},
                                                               [] {}, nullptr, platform::Vector2());
    WindowSteps::HandOffHardSpend(*session_, actions);

    EXPECT_TRUE(session_->properties->transitionSilently);
    EXPECT_EQ(session_->properties->hardSpendActions, actions);
    EXPECT_EQ(Queued(), (std::vector<std::string>{"HardSpendConfirm (same)"}));
    session_->ProcessStateChanges();
    EXPECT_EQ(session_->TheState()->ToString(), std::string("Session+HardSpendConfirm"));
    // The context is unchanged even after the transition has run, so the confirmation shares it
    // with the window it came from.
    EXPECT_EQ(session_->currentGuiContext, startContext_);
}

TEST_F(WindowStepsTest, BackToPlayPassesThroughTheWindowsModeWithinOneFrame) {
    // Set beforehand to show that BackToPlay clears it: this is a real leave, not a hand-off.
    session_->properties->transitionSilently = true;
    WindowSteps::BackToPlay(*session_, "UnitIdle");

    EXPECT_FALSE(session_->properties->transitionSilently);
    EXPECT_EQ(Queued(), (std::vector<std::string>{"UnitIdle (new)", "Playing (new)"}));
    // Empties the journal so that it holds only what the next call causes.
    journal_.clear();
    // A single call works through both requests, so the window's mode is entered and left before
    // Playing is entered.
    session_->ProcessStateChanges();
    EXPECT_EQ(journal_, (Journal{"enter Session+UnitIdle", "leave Session+UnitIdle",
                                 "enter Session+Playing"}));
    EXPECT_TRUE(Queued().empty());
    EXPECT_NE(session_->currentGuiContext, startContext_);
}

TEST(WindowStepsRewardTest, OnlyAPositiveRewardOfTheAskedScopeIsGranted) {
    struct Case {
        // The scope the video reports, compared with the asked one; a scope that shares only the
        // beginning, or an empty one, is refused even with an amount of 15.
        const char* name;
        int32_t amount;
        bool granted;
    };
    const std::string scope = "rewardedvideo_speedup_wish";
    // clang-format off
    const Case cases[] = {
        {"rewardedvideo_speedup_wish",  15, true},
        {"rewardedvideo_speedup_wish",   1, true},
        {"rewardedvideo_speedup_wish",   0, false},
        {"rewardedvideo_speedup_wish",  -5, false},
        {"rewardedvideo_speedup_tasks", 15, false},
        {"",                            15, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(WindowSteps::RewardGranted(scope, c.name, c.amount), c.granted)
            << c.name << " " << c.amount;
        // A refusal must leave a warning and a grant must not, so an empty warning list goes with
        // granted. The capture is made anew for each case, which keeps earlier warnings out.
        EXPECT_EQ(log.Texts(platform::LogLevel::Warning).empty(), c.granted)
            << c.name << " " << c.amount;
    }
}

TEST(WindowStepsTimeTest, TimeThatHasPassedLeavesNothing) {
    // The times are unsigned, so 1000 minus 1001 would wrap to a huge number instead of going
    // negative; a passed time has to give 0. The case with kFar checks that the largest value
    // comes back whole.
    constexpr uint64_t kFar = std::numeric_limits<uint64_t>::max();
    struct Case {
        uint64_t readyAt;
        uint64_t now;
        uint64_t left;
    };
    // clang-format off
    const Case cases[] = {
        {1000,  400, 600},
        {1000,  999,   1},
        {1000, 1000,   0},
        {1000, 1001,   0},
        {   0, 5000,   0},
        {kFar,    0, kFar},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(WindowSteps::SecondsLeft(c.readyAt, c.now), c.left) << c.readyAt << " " << c.now;
}

}  // namespace
}  // namespace town::test
