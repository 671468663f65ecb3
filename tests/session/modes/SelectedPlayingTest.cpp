// The selected mode: entering shows the bars (none for a duration of 0), touch ends deselect
// unless guided play restricts taps, a tapped task character leads to its window or back to
// play with a pan, and a bar finishing after the selection changed does nothing.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/tasks/Task.h"
#include "economy/tasks/TaskManager.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "gamestate/Game.h"
#include "gui/toolkit/KXGUIEvent.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/InteractionStripMixin.h"
#include "session/modes/RejectControl.h"
#include "session/modes/SelectedPlaying.h"
#include "session/modes/SellControl.h"
#include "support/RecordingWorldBars.h"
#include "support/RunningTask.h"
#include "support/ScopedService.h"
#include "world/behaviours/BehaviourFixture.h"
#include "world/simulation/InteractionState.h"

namespace town::test {
namespace {

using platform::Vector2;

// Drives the selected mode by hand, calling its enter, update, leave and touch handlers directly
// instead of running frames. The session borrows the fixture's game and world, and a recording bar
// service keeps each bar in a shared log, from which a test can also run the bar's finish
// callback. Outcomes are read from the game's selection, the session's properties and the queue of
// state changes. That queue lasts until ProcessStateChanges, so table tests empty it after each
// row.
class SelectedPlayingTest : public BehaviourFixture {
  protected:
    static constexpr int32_t kGardener = 201;

    void SetUp() override {
        BehaviourFixture::SetUp();
        // The fixture owns the game and the world; the session only borrows them.
        game_.simulation = std::shared_ptr<Simulation>(world_.get(), [](Simulation*) {});
        game_.taskManager = std::make_shared<TaskManager>();
        session_.SetTheGame(std::shared_ptr<Game>(&game_, [](Game*) {}));
        // The recorder writes into log_, which the fixture also holds, so the tests can read the
        // bars shown and call their onFinish themselves.
        bars_ = std::make_unique<ScopedService<WorldBarService>>(
            std::make_unique<RecordingWorldBars>(log_));
        house_ = &WithBar("house", 30);
        game_.selected = house_;
    }
    // Runs before the base tear-down on purpose. The game and world handles have deleters that do
    // nothing, so a handle kept longer would point at an object that is gone.
    void TearDown() override {
        bars_.reset();
        session_.SetTheGame(nullptr);
        game_.taskManager.reset();
        game_.simulation.reset();
        BehaviourFixture::TearDown();
    }

    // hasTimebar is set even for a duration of 0, so the idle building differs from the house in
    // its duration and not in lacking a bar.
    Simulated& WithBar(const std::string& id, float duration) {
        Simulated& building = Site(id, 60);
        building.timebarMixinArgs.hasTimebar = true;
        building.timebarMixinArgs.duration = duration;
        building.timebarMixinArgs.description = id;
        return building;
    }
    // Works only on an object that a shared_ptr already owns; otherwise shared_from_this throws.
    std::shared_ptr<Simulated> Shared(Simulated& simulated) { return simulated.shared_from_this(); }
    void TouchEnd(Session::SelectedPlaying& mode) {
        Quen::ZNEvent touch;
        touch.type = Quen::ZNEvent::TOUCH_END;
        KXGUIEvent evt(&touch);
        mode.HandleKXGUIEvent(evt, session_);
    }
    std::vector<std::string> Queued() const {
        std::vector<std::string> names;
        for (const auto& request : session_.QueuedStateChanges())
            names.push_back(request.state + (request.changeContext ? " (new)" : " (same)"));
        return names;
    }
    // A task of the gardener, started now and due in left seconds.
    void GardenerTask(int64_t left) {
        // The due time is added up in signed arithmetic and cast afterwards. A left of 300 gives
        // kNow + 300, and a left of 0 gives kNow itself, which the mode treats as ready. The start
        // passed is kNow - 10, so even then 10 lie between start and due time.
        AddRunningTask(game_, 500, kGardener, kNow - 10,
                       static_cast<uint64_t>(static_cast<int64_t>(kNow) + left));
    }

    std::shared_ptr<RecordingWorldBars::Log> log_ = std::make_shared<RecordingWorldBars::Log>();
    std::unique_ptr<ScopedService<WorldBarService>> bars_;
    Simulated* house_ = nullptr;
};

TEST_F(SelectedPlayingTest, EnteringShowsTheBarsAndABarOfNoDurationIsNotShown) {
    // Leftovers planted as if from an earlier visit; entering has to drop both, or a later leave
    // could act on a character that nobody tapped.
    session_.properties->m_pTaskSimulated = Shared(*house_);
    session_.properties->m_bAutoPanToSimulatedOnLeave = true;
    Session::SelectedPlaying mode;
    mode.OnEnter(session_);
    ASSERT_EQ(log_->timebars.size(), 1u);
    EXPECT_EQ(log_->timebars[0].description, "house");
    EXPECT_EQ(session_.properties->m_pTaskSimulated, nullptr);
    EXPECT_FALSE(session_.properties->m_bAutoPanToSimulatedOnLeave);
    mode.OnLeave(session_);

    // The log still holds the house's bar from the first entry, so a size that stays at 1 shows
    // that the second entry added none.
    game_.selected = &WithBar("idle", 0);
    mode.OnEnter(session_);
    EXPECT_EQ(log_->timebars.size(), 1u);
    mode.OnLeave(session_);
}

TEST_F(SelectedPlayingTest, TouchEndsDeselectUnlessGuidedPlayRestrictsTaps) {
    Simulated& other = Site("other", 60, Vector2(20, 20));
    struct Case {
        // The whitelist flag puts the other object on the world's list. The touched object in
        // those rows is the ground or the house, neither of which is listed.
        const char* name;
        bool whitelist;
        Simulated* touching;
        std::vector<std::string> queued;
        bool stillSelected;
    };
    const Case cases[] = {
        {"on the ground", false, nullptr, {"Playing (new)"}, false},
        {"on the selected object again", false, house_, {"Playing (new)"}, false},
        // Another object's tap is the play mode's: its click is queued by the touch's start.
        {"on another object", false, &other, {}, true},
        {"on the ground under guided play", true, nullptr, {}, true},
        {"on the selected object under guided play", true, house_, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session::SelectedPlaying mode;
        game_.selected = house_;
        if (c.whitelist) world_->WhitelistSimulated(other.Id());
        session_.properties->touchingSim = c.touching ? Shared(*c.touching) : nullptr;
        TouchEnd(mode);
        EXPECT_EQ(Queued(), c.queued);
        // Checked along with the queue because the two go together: a row that queues Playing also
        // clears the selection, and a row that queues nothing keeps the house.
        EXPECT_EQ(game_.selected, c.stillSelected ? house_ : nullptr);
        // Guided play ignores the touch entirely: the touched object is not let go either.
        if (c.whitelist)
            EXPECT_EQ(session_.properties->touchingSim.get(), c.touching);
        else
            EXPECT_EQ(session_.properties->touchingSim, nullptr);
        // Taking the entry off again lifts the restriction, and processing the queue drops this
        // row's request, so the next row starts unrestricted and with nothing waiting.
        if (c.whitelist) world_->UnWhitelistSimulated(other.Id());
        session_.ProcessStateChanges();
    }
}

TEST_F(SelectedPlayingTest, ATappedTaskCharacterLeadsToItsWindowOrBackToPlayWithAPan) {
    Simulated& gardener = Add(WorldBlueprints::Make(EntityType::RESIDENT, kGardener, machine_,
                                                    StateActionPtr(waiting_), {}),
                              "gardener");
    struct Case {
        const char* name;
        // Seconds until the task is due: 300 is still running, 0 is ready to collect, and an empty
        // optional means that no task is added at all.
        std::optional<int64_t> taskLeft;
        int32_t tapped;
        std::vector<std::string> queued;
        bool pan;
    };
    const Case cases[] = {
        {"at work", 300, kGardener, {"UnitBusy (new)"}, false},
        {"task ready to collect", 0, kGardener, {"Playing (new)"}, true},
        {"no task", std::nullopt, kGardener, {"Playing (new)"}, true},
        {"not in the world", 300, 999, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh manager drops the task of the row before. Otherwise the row without a task would
        // still find the gardener's task 500.
        game_.taskManager = std::make_shared<TaskManager>();
        if (c.taskLeft) GardenerTask(*c.taskLeft);
        game_.selected = house_;
        Session::SelectedPlaying mode;
        mode.OnEnter(session_);
        // The tap reaches the mode as an async response carrying the character's id, which
        // OnUpdate picks up. Id 999 belongs to no object in the world, so that row queues nothing
        // and keeps the house selected.
        session_.AddAsyncResponse(Session::SelectedPlaying::TASK_CHARACTER_SELECT, c.tapped);
        mode.OnUpdate(session_);
        EXPECT_EQ(Queued(), c.queued);
        // The last row can expect false right after two rows that set the flag, because OnEnter
        // clears it.
        EXPECT_EQ(session_.properties->m_bAutoPanToSimulatedOnLeave, c.pan);
        mode.OnLeave(session_);
        // The window that follows works on the character.
        EXPECT_EQ(game_.selected, c.queued.empty() ? house_ : &gardener);
        session_.ProcessStateChanges();
    }
    Session::SelectedPlaying mode;
    // The id must be a number: the text "201" is not converted, even though it spells the
    // gardener's id. The mode was never entered, so the exception comes from the update alone.
    session_.AddAsyncResponse(Session::SelectedPlaying::TASK_CHARACTER_SELECT, Value("201"));
    EXPECT_THROW(mode.OnUpdate(session_), InvalidCastException);
}

TEST_F(SelectedPlayingTest, ABarFinishingAfterTheSelectionChangedDoesNothing) {
    Session::SelectedPlaying mode;
    mode.OnEnter(session_);
    ASSERT_EQ(log_->timebars.size(), 1u);
    ASSERT_TRUE(log_->timebars[0].onFinish);
    // The callback goes by the selection at the time it runs. With the next building selected it
    // queues nothing; with the house selected again, the very same callback queues Playing.
    game_.selected = &Site("next", 60, Vector2(20, 20));
    log_->timebars[0].onFinish();
    EXPECT_TRUE(Queued().empty());
    game_.selected = house_;
    log_->timebars[0].onFinish();
    EXPECT_EQ(Queued(), std::vector<std::string>{"Playing (new)"});
}

TEST_F(SelectedPlayingTest, OnlyAnObjectThatIsNotEditableShowsItsStripAndLeavingTakesItAway) {
    const char* const controlsKey = Session::InteractionStripMixin::INTERACTION_CONTROLS;
    const char* const rejectKey = Session::InteractionStripMixin::REJECT_CALLBACK;
    // Kept in a variable of its own as well as in the set, so that its action can be run later,
    // after the mode has left.
    auto reject = std::make_shared<Session::RejectControl>();
    auto controls = std::make_shared<ControlSet>(
        ControlSet{std::make_shared<Session::SellControl>(*house_, true, ""), reject});
    for (const bool editable : {true, false}) {
        SCOPED_TRACE(editable ? "editable" : "not editable");
        // Clears what an earlier pass may have posted, so that the check below sees only what this
        // entry posts.
        session_.ClearAsyncRequests();
        house_->InteractionState().SetInteractions(editable, false, true, false, nullptr, controls);
        Session::SelectedPlaying mode;
        mode.OnEnter(session_);
        const Value posted = session_.CheckAsyncRequest(controlsKey);
        EXPECT_EQ(posted.AsObject<ControlSet>(), editable ? nullptr : controls);
        // Puts back what the check handed out, so that the leave meets the posted controls as it
        // would in play.
        if (!posted.IsNull()) session_.AddAsyncResponse(controlsKey, posted);
        mode.OnLeave(session_);
    }

    // The strip's reject runs the mode's callback while the mode lasts, and none after it.
    Session::SelectedPlaying mode;
    // The loop ended on the row that is not editable, so the house still carries the set with the
    // reject in it, and this entry shows the strip again.
    mode.OnEnter(session_);
    int rejected = 0;
    mode.interactionStrip->SetRejectHandler(session_, [&](Session&) { ++rejected; });
    reject->Action()(session_);
    EXPECT_EQ(rejected, 1);
    TouchEnd(mode);  // on the ground: deselected, the mode leaves on the next frame
    EXPECT_EQ(Queued(), std::vector<std::string>{"Playing (new)"});
    mode.OnLeave(session_);
    // The control itself outlives the mode. Run once more after the leave, it must not reach the
    // handler, which captures a local of this test, so the count stays at 1.
    reject->Action()(session_);
    EXPECT_EQ(rejected, 1);
    EXPECT_TRUE(session_.CheckAsyncRequest(rejectKey).IsNull());
    EXPECT_TRUE(session_.CheckAsyncRequest(controlsKey).IsNull());
}

}  // namespace
}  // namespace town::test
