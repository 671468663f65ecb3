// The quest reminder over the demo town: its banner on the HUD's tracker button, shown once per
// quest, and what a tap on it does in and out of the play mode, with and without a HUD.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Json.h"
#include "gamestate/Player.h"
#include "gui/screens/KXGUIStandardScreen.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/widgets/KXGUIPulseButton.h"
#include "guidance/QuestReminder.h"
#include "guidance/QuestReminderBanner.h"
#include "guidance/SessionActionFactory.h"
#include "guidance/SessionActionManager.h"
#include "guidance/SessionActionTracker.h"
#include "guidance/SessionActionUiHelper.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/resources/Resources.h"
#include "platform/services/Folders.h"
#include "quests/ConstantCondition.h"
#include "quests/Quest.h"
#include "quests/QuestManager.h"
#include "services/sync/KXSettings.h"
#include "session/Session.h"
#include "support/LogCapture.h"
#include "support/StandInModes.h"
#include "support/TestTown.h"

namespace town::test {
namespace {

using Status = SessionActionTracker::StatusCode;

// Each test saves and reloads a small game, puts up a HUD with a tracker button for quest 1001,
// and runs quest_reminder steps against it. Handled passes a step to the common UI handler, which
// either starts the run and hangs a banner under the button or leaves the run REQUESTED. The tests
// then read the run's status, the banner and the quest's own reminder flag. What a tap does also
// depends on the session's mode and on whether the HUD is posted as "standard_screen".
constexpr uint32_t kQuest = 1001;

class QuestReminderTest : public ::testing::Test {
  protected:
    // The first game exists only to write a save under the name "reminder"; LoadGame then reads it
    // back, so the tests run on a loaded game. The town must be loaded before the HUD is built,
    // since the HUD is made for its session.
    void SetUp() override {
        settings_ = KXSettings::SaveState();
        int32_t migration = 0;
        std::shared_ptr<Game> created = Game::CreateNew(
            nullptr, std::make_shared<Player>("reminder"), town_.Loader(), migration, nullptr);
        created->CanSave = true;
        created->SaveLocally(0, true, false, false);
        created.reset();
        town_.LoadGame("reminder");
        KXUIBuilder::PushNewScreenContext();
        hud_ = KXUIBuilder::MakeAndPushStandardUI(&Town(), false, nullptr, nullptr, nullptr,
                                                  nullptr, nullptr, nullptr, nullptr, nullptr,
                                                  nullptr, nullptr, nullptr, nullptr, false);
        ASSERT_NE(hud_, nullptr);
        tracker_ = hud_->AddQuestTracker(kQuest, "HudQuest.png", nullptr);
        ASSERT_NE(tracker_, nullptr);
        // Collects the quest ids that the HUD announces, so that a test can compare them in order.
        // The address of fired_ serves as the listener's key.
        hud_->QuestStatusEvent.AddListener(EventDispatcher<int32_t>::ListenerType::Keyed(
            &fired_, [this](int32_t did) { fired_.push_back(did); }));
    }
    // Takes things down from the outside in: the HUD before the town it was built on, and the
    // screen cache on both sides of the town. Once owned_ is reset, town_ refers to nothing, so
    // Town() and TheGame() must not be called after that.
    void TearDown() override {
        hud_.reset();
        KXUIBuilder::ClearScreenCache();
        owned_.reset();
        KXUIBuilder::ClearScreenCache();
        platform::Resources::Clear();
        platform::Folders::Reset();
        KXSettings::RestoreState(settings_);
    }

    Session& Town() { return town_.TheSession(); }
    Game& TheGame() { return *town_.TheGame(); }
    void PostHud() { Town().AddAsyncResponse("standard_screen", Value::FromObject(hud_), false); }
    void EnterMode(const char* name) { modes_.Enter(Town(), name); }
    // The text in more goes straight after the type, so it must be empty or begin with a comma:
    // ,"bar_texture":"banner.png" gives {"type":"quest_reminder","bar_texture":"banner.png"}.
    static SessionActionDefinitionPtr Reminder(uint32_t quest, const std::string& more = "") {
        return SessionActionFactory::Create(
            Json::Parse(R"({"type":"quest_reminder")" + more + "}").AsDictionary(),
            std::make_shared<ConstantCondition>(0, true), quest, 0);
    }
    // Bypasses the manager: the run is marked requested and handed to the handler by hand. The
    // status on return is therefore the handler's doing, STARTED when a banner came up and
    // REQUESTED when the step has to wait.
    std::shared_ptr<SessionActionTracker> Handled(const SessionActionDefinitionPtr& step,
                                                  bool manualSuccess = false) {
        auto run = std::make_shared<SessionActionTracker>(step, step->StartConditions(),
                                                          manualSuccess, std::nullopt, false);
        run->MarkRequested();
        SessionActionUiHelper::HandleCommonSessionActions(Town(), {hud_}, *run);
        return run;
    }
    // The banner's bar under the tracker button; null when no banner is there.
    KXGUIPulseButton* Bar() const {
        return tracker_->FindChildAs<KXGUIPulseButton>(QuestReminderBanner::kBarName);
    }

    // Must stay declared above town_, because members are initialised in declaration order and
    // town_ binds to the object held here.
    std::unique_ptr<TestTown> owned_ = std::make_unique<TestTown>();
    TestTown& town_ = *owned_;
    KXSettings::State settings_;
    std::shared_ptr<KXGUIStandardScreen> hud_;
    KXGUIElement* tracker_ = nullptr;
    std::vector<int32_t> fired_;
    StandInModes modes_;
};

TEST_F(QuestReminderTest, TheBannerSitsOnTheTrackerButtonAndShowsOncePerQuest) {
    PostHud();
    Quest* quest = TheGame().questManager->GetQuest(kQuest);
    ASSERT_NE(quest, nullptr);
    ASSERT_FALSE(quest->TriggeredReminder());
    auto first = Handled(Reminder(kQuest));
    EXPECT_EQ(first->Status(), Status::STARTED);
    EXPECT_TRUE(quest->TriggeredReminder());
    KXGUIPulseButton* bar = Bar();
    ASSERT_NE(bar, nullptr);
    const platform::Transform& banner = bar->sceneObject()->parent()->transform();
    EXPECT_EQ(banner.parent(), &tracker_->sceneObject()->transform());
    EXPECT_EQ(banner.localPosition(), platform::Vector3(0.0f, 0.0f, 0.05f));
    // The HUD stays posted for the others that wait on it.
    EXPECT_EQ(Town().CheckAsyncRequest("standard_screen").AsObject<KXGUIStandardScreen>(), hud_);
    PostHud();

    // A second reminder of the quest waits, showing nothing, until its end conditions end it.
    auto second = Handled(Reminder(kQuest));
    EXPECT_EQ(second->Status(), Status::REQUESTED);
    // The manager's update is what notices that the first run has ended and lets its banner go.
    // Finding no bar afterwards also shows that the second reminder did not add one of its own.
    first->MarkSucceeded();
    TheGame().sessionActionManager->OnUpdate(TheGame());
    town_.Frame();  // the banner's object goes at the end of the frame
    EXPECT_EQ(Bar(), nullptr);
}

TEST_F(QuestReminderTest, AReminderOfAQuestTheManagerLacksShowsNothing) {
    PostHud();
    auto step = std::dynamic_pointer_cast<const QuestReminder>(Reminder(424242));
    ASSERT_NE(step, nullptr);
    auto run = std::make_shared<SessionActionTracker>(step);
    run->MarkRequested();
    // The step is handled directly with an element passed in, so the common handler's search for a
    // target plays no part in the result.
    step->Handle(Town(), *run, hud_->FindChild("quest"), hud_.get());
    EXPECT_EQ(run->Status(), Status::REQUESTED);
    EXPECT_EQ(Bar(), nullptr);
}

TEST_F(QuestReminderTest, ATapOnTheBarOpensTheQuestOnlyInPlayAndWithoutAHudStillEndsTheStep) {
    // Only the first row expects the quest id, because the event needs both play mode and a posted
    // HUD. A tap finishes the run in every row but the third: there manualSuccess holds it at
    // STARTED, while without a posted HUD the run finishes despite manualSuccess.
    const struct {
        const char* what;
        const char* mode;
        bool hud;
        bool manualSuccess;
        std::vector<int32_t> fired;
        Status after;
    } cases[] = {
        {"in play",
         "Playing",
         true,
         false,
         {static_cast<int32_t>(kQuest)},
         Status::FINISHED_SUCCESS},
        {"in edit mode", "Editing", true, false, {}, Status::FINISHED_SUCCESS},
        {"in edit mode, by hand", "Editing", true, true, {}, Status::STARTED},
        {"no HUD posted", "Playing", false, false, {}, Status::FINISHED_SUCCESS},
        {"no HUD posted, by hand", "Playing", false, true, {}, Status::FINISHED_SUCCESS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EnterMode(c.mode);
        // Reading the response takes it off the session, so a HUD posted for an earlier row cannot
        // leak into a row that wants none. The banner still appears in those rows, since Handled
        // passes hud_ itself.
        Town().CheckAsyncRequest("standard_screen");
        if (c.hud) PostHud();
        // The reminder shows once per quest; with the flag left set by the row before, this run
        // would stay REQUESTED and have no bar to tap.
        TheGame().questManager->GetQuest(kQuest)->SetTriggeredReminder(false);
        fired_.clear();
        auto run = Handled(Reminder(kQuest), c.manualSuccess);
        ASSERT_NE(Bar(), nullptr);
        Bar()->MockClick();
        EXPECT_EQ(fired_, c.fired);
        EXPECT_EQ(run->Status(), c.after);
        // Ends the run whatever the tap did, which the row that stays STARTED needs for its banner
        // to go before the next one.
        run->MarkObliterated(TheGame());
        TheGame().sessionActionManager->OnUpdate(TheGame());
        town_.Frame();
        EXPECT_EQ(Bar(), nullptr);
    }
}

TEST_F(QuestReminderTest, TheBarSquashesAfterFourSecondsInTheAir) {
    PostHud();
    auto run = Handled(Reminder(kQuest));
    ASSERT_NE(Bar(), nullptr);
    const platform::Transform& bar = Bar()->sceneObject()->transform();
    // The two checks stand on either side of the four-second mark: after 39 frames the bar still
    // has its plain scale, after 42 it is squashed. That fits frames of about a tenth of a second,
    // 3.9 s against 4.2 s.
    for (int i = 0; i < 39; ++i) town_.Frame();
    TheGame().sessionActionManager->OnUpdate(TheGame());
    EXPECT_EQ(bar.localScale().x, 1.0f);
    EXPECT_EQ(bar.localScale().y, 1.0f);
    for (int i = 0; i < 3; ++i) town_.Frame();
    TheGame().sessionActionManager->OnUpdate(TheGame());
    EXPECT_GT(bar.localScale().x, 1.0f);
    EXPECT_LT(bar.localScale().y, 1.0f);
    // The height may shrink to 0.85 but no further; the small margin allows for float rounding.
    EXPECT_GT(bar.localScale().y, 0.85f - 1e-5f);
}

TEST_F(QuestReminderTest, AWrittenReminderReadsBackWithItsTargetAsTheConflictItIs) {
    LogCapture log;
    auto step = Reminder(kQuest, R"(,"bar_texture":"banner.png","restrict_clicks":true)");
    ASSERT_NE(step, nullptr);
    const std::string written = Json::Write(Value(step->ToDict()));
    DictPtr dict = Json::Parse(written).AsDictionary();
    EXPECT_EQ(dict->Find("target")->AsString(), "QuestTracker_1001");
    EXPECT_EQ(dict->Find("bar_texture"), nullptr);
    EXPECT_NE(dict->Find("offset"), nullptr);
    // Drops what the first creation logged, so a conflict found below can come only from reading
    // the written form.
    log.ClearLines();
    auto again =
        SessionActionFactory::Create(dict, std::make_shared<ConstantCondition>(0, true), kQuest, 0);
    ASSERT_NE(again, nullptr);
    // The conflict is only reported: the step read back still writes the same text, target
    // included.
    EXPECT_EQ(Json::Write(Value(again->ToDict())), written);
    bool conflict = false;
    for (const auto& line : log.Lines())
        conflict |=
            line.text.find("had both a procedural target and a loaded target") != std::string::npos;
    EXPECT_TRUE(conflict);
}

}  // namespace
}  // namespace town::test
