// The dialog queue mode over the demo town: the records shown one by one, the ones without a
// screen skipped, the level-up close, the rate-me stages with the feedback mail, the failed
// screen and the world closed to touches during the visit.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/ResourceManager.h"
#include "content/Reward.h"
#include "foundation/LogDumpService.h"
#include "gamestate/Game.h"
#include "gui/screens/CharacterDialogInputData.h"
#include "gui/screens/DialogPackageManager.h"
#include "gui/screens/ExplanationDialogInputData.h"
#include "gui/screens/FoundItemDialogInputData.h"
#include "gui/screens/FoundMovieDialogInputData.h"
#include "gui/screens/LevelUpDialogInputData.h"
#include "gui/screens/MoveInDialogInputData.h"
#include "gui/screens/RateMeDialogInputData.h"
#include "gui/screens/chat/KXGUICharacterDialog.h"
#include "gui/screens/chat/KXGUIMoveInDialog.h"
#include "gui/screens/levelup/KXGUILevelUpScreen.h"
#include "gui/screens/smalldialogs/KXGUIExplanationDialog.h"
#include "gui/screens/smalldialogs/KXGUIFoundItemScreen.h"
#include "gui/screens/smalldialogs/KXGUIRateMeDialog.h"
#include "gui/toolkit/KXGUI.h"
#include "gui/toolkit/KXGUIScreen.h"
#include "gui/toolkit/widgets/KXGUIButton.h"
#include "gui/toolkit/widgets/KXGUILabel.h"
#include "platform/engine/SceneGraph.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/AttributionService.h"
#include "platform/services/Preferences.h"
#include "platform/services/SystemLocale.h"
#include "platform/services/UrlOpener.h"
#include "presentation/KXCamera.h"
#include "services/sync/KXSettings.h"
#include "session/Session.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/ShowingDialog.h"
#include "support/ComponentBelow.h"
#include "support/LogCapture.h"
#include "support/NewGameTest.h"
#include "support/RecordingLogDumps.h"
#include "support/RecordingSounds.h"
#include "support/ScopedService.h"
#include "world/simulation/Simulation.h"

namespace town::test {
namespace {

using Mode = Session::ShowingDialog;

// A record of a class the mode does not know: it yields no screen.
class UnknownRecord : public DialogInputData {
  public:
    UnknownRecord() : DialogInputData(NO_ID, "unknown", std::nullopt, std::nullopt) {}
};

// The usual road through a test is to clear the queue, enqueue records and call Visit, then press
// buttons on the dialog Shown finds. What it checks is the queue's count, the state's name and
// sounds_. A record stays queued while its dialog shows and leaves on the closing button, so a
// count of 1 during a visit is the record on screen.
class ShowingDialogTest : public NewGameTest {
  protected:
    void SetUp() override {
        StartNewGame("dialogs", R"({"do": "chat"})");
        Frames(3);
        // The recorder goes in after the new game and its three frames, so their sounds are not in
        // sounds_. Both callbacks write into the one list, which keeps immediate and delayed
        // sounds in the order they were asked for.
        TheGame().services.sounds = std::make_unique<RecordingSounds>(
            [this](const std::string& sound, float) { sounds_.push_back(sound); },
            [this](const std::string& sound, float delay) {
                // The cast cuts the fraction off: a delay of 1.0 and one of 1.9 both read "after
                // 1".
                sounds_.push_back(sound + " after " + std::to_string(static_cast<int>(delay)));
            });
        // These services are reached through static calls, so addresses, tracked events or an
        // answer left by an earlier test would otherwise be counted in this one.
        platform::UrlOpener::Reset();
        platform::AttributionService::Reset();
        platform::Preferences::DeleteKey(Mode::kShowRateMe);
    }
    void TearDown() override {
        // The rate-me stages test sets the language. Lifting it here rather than at that test's
        // end also covers a test that an ASSERT ends early.
        platform::SystemLocale::SetLanguageOverride(std::nullopt);
        platform::UrlOpener::Reset();
        platform::AttributionService::Reset();
        platform::Preferences::DeleteKey(Mode::kShowRateMe);
    }
    DialogPackageManager& Queue() { return *TheGame().dialogPackageManager; }
    std::string State() { return TheSession().TheState()->ToString(); }
    void Enqueue(std::vector<std::shared_ptr<DialogInputData>> records) {
        // Each record is a batch of its own, added in the order given. A failed ASSERT leaves only
        // this helper, and the calling test runs on.
        for (auto& record : records)
            ASSERT_TRUE(Queue().AddDialogInputBatch(TheGame(), {record}, DialogInputData::NO_ID));
    }
    // Into the mode and one frame on.
    void Visit() {
        // A visit still showing is ended first: the dialog mode is not asked for again while
        // it shows.
        if (TheSession().TheState() == Session::FindState("ShowingDialog")->state) {
            // The change is asked for here and the frame after it lets the old visit end, so that
            // the next request starts a new one.
            TheSession().ChangeState("Playing", true);
            Frames(1);
        }
        // Emptied after the old visit has ended, so the list begins with the new visit's first
        // sound.
        sounds_.clear();
        TheSession().ChangeState("ShowingDialog", true);
        Frames(1);
    }
    // The shown dialog of that class under the top screen (the scratch layer).
    template <class T>
    std::shared_ptr<T> Shown() {
        // The search goes from the narrowest place to the widest: the top screen itself, then the
        // components below it, then each root of the scene graph. The first match wins.
        KXGUIScreen* top = KXGUI::GetInstance()->PeekGUIScreen();
        if (auto self = top ? std::dynamic_pointer_cast<T>(top->shared_from_this()) : nullptr)
            return self;
        if (auto found = top ? ComponentBelow<T>(top->sceneObject()) : nullptr) return found;
        // The rate-me dialog stands on its own.
        if (platform::SceneGraph* graph = platform::SceneGraph::Current())
            for (const platform::SceneObjectPtr& root : graph->roots())
                if (auto found = ComponentBelow<T>(root.get())) return found;
        // Null is a proper answer: tests use it to show that a dialog was closed or never built.
        return nullptr;
    }
    static void Press(KXGUIElement& screen, const char* button) {
        // A child that is missing and a child that is no KXGUIButton both give null here, and the
        // failure names the button asked for.
        auto pressed = std::dynamic_pointer_cast<KXGUIButton>(screen.FindChild(button));
        ASSERT_NE(pressed, nullptr) << button;
        pressed->MockClick();
    }
    bool DialogsToShow() {
        // A value that is not a bool counts as false, so a false result does not tell a cleared
        // flag from one that holds something else.
        const Value flag = TheSession().PeekAsyncRequest("dialogs_to_show");
        return flag.IsBool() && flag.AsBool();
    }

    std::vector<std::string> sounds_;
};

TEST_F(ShowingDialogTest, AnEmptyQueueBuildsNothingPlaysNothingAndGoesBackToPlay) {
    // The queue is emptied first so that records the started game may have queued do not show in
    // place of the test's own.
    Queue().ClearDialogs(TheGame());
    Visit();
    // Not even "BubbleWipe" may sound, which the found item's visit below begins with.
    EXPECT_TRUE(sounds_.empty());
    EXPECT_FALSE(DialogsToShow());
    // Visit's single frame is enough to find the queue empty. The return to play is carried out on
    // the frame after.
    Frames(1);
    EXPECT_EQ(State(), "Session+Playing");
}

TEST_F(ShowingDialogTest, RecordsWithoutAScreenAreSkippedEachOnceUntilOneShows) {
    Queue().ClearDialogs(TheGame());
    // The capture has to stand before Visit, because the lines checked below are logged while the
    // mode advances through the queue.
    LogCapture log;
    Enqueue({std::make_shared<UnknownRecord>(), std::make_shared<UnknownRecord>(),
             std::make_shared<FoundItemDialogInputData>("!!FOUND", "a gift", "GiftBox.png",
                                                        std::string("Beat_FoundRecipe"))});
    Visit();
    // Of three records two are skipped within the visit's frame. The third stays queued while its
    // screen shows.
    EXPECT_EQ(Queue().GetNumQueuedDialogInputs(), 1u);
    std::shared_ptr<KXGUIFoundItemScreen> shown = Shown<KXGUIFoundItemScreen>();
    ASSERT_NE(shown, nullptr);
    const std::string console = LogCapture::ConsoleLog();
    // The number logged includes the record about to be tried: 2 is the second unknown record plus
    // the found item, and 1 is the found item alone. An unknown record is logged under the name of
    // its base class.
    EXPECT_NE(console.find("SessionShowingDialog.AdvanceToNextDialog - There are 2 dialogs "
                           "remaining to show, going to create the next dialog with inputdata of "
                           "type DialogInputData"),
              std::string::npos);
    EXPECT_NE(console.find("There are 1 dialogs remaining to show, going to create the next "
                           "dialog with inputdata of type FoundItemDialogInputData"),
              std::string::npos);
    // The screen wipe, the screen's own sound, then the record's, and its beat a second later.
    EXPECT_EQ(sounds_, (std::vector<std::string>{"BubbleWipe", "Error", "Dialog_FoundItem",
                                                 "Beat_FoundRecipe after 1"}));
    EXPECT_EQ(State(), "Session+ShowingDialog");

    // The background is a button too, but tapping it must not close the screen, so the record is
    // still queued afterwards.
    Press(*shown, "TouchableBackground");
    EXPECT_EQ(Queue().GetNumQueuedDialogInputs(), 1u);
    // The click itself removes the record and advances, with no frame in between. Only the change
    // of state waits for the next frame.
    Press(*shown, "okay");
    EXPECT_EQ(Queue().GetNumQueuedDialogInputs(), 0u);
    EXPECT_NE(LogCapture::ConsoleLog().find("SessionShowingDialog.AdvanceToNextDialog - No more "
                                            "dialogs remaining to show, going to go back to "
                                            "Session Playing"),
              std::string::npos);
    EXPECT_FALSE(DialogsToShow());
    Frames(1);
    EXPECT_EQ(State(), "Session+Playing");
}

TEST_F(ShowingDialogTest, TenThousandRecordsWithoutAScreenDrainInOneVisit) {
    Queue().ClearDialogs(TheGame());
    std::vector<std::shared_ptr<DialogInputData>> many;
    // Skipping by recursion would nest ten thousand calls deep here, and skipping one record a
    // frame would leave nearly all of them queued after Visit's single frame.
    for (int i = 0; i < 10000; ++i) many.push_back(std::make_shared<UnknownRecord>());
    ASSERT_TRUE(Queue().AddDialogInputBatch(TheGame(), many, DialogInputData::NO_ID));
    Visit();
    EXPECT_EQ(Queue().GetNumQueuedDialogInputs(), 0u);
    Frames(1);
    EXPECT_EQ(State(), "Session+Playing");
}

TEST_F(ShowingDialogTest, TheWorldAndTheCameraTakeNoTouchesDuringTheVisit) {
    Queue().ClearDialogs(TheGame());
    // The demo's first-run tutorial may hold its own count of the same sentinel.
    Simulation& world = *TheGame().simulation;
    // Remembered because the whitelist counts its holders: if the tutorial already holds the
    // sentinel, it stays listed after the visit and the plain check at the end would fail.
    const bool lockedBefore = world.IsWhitelistedSimulated(Mode::kNoObjectDid);
    Enqueue({std::make_shared<ExplanationDialogInputData>("!!EXPLAIN", std::nullopt)});
    Visit();
    ASSERT_EQ(State(), "Session+ShowingDialog");
    EXPECT_TRUE(world.IsWhitelistedSimulated(Mode::kNoObjectDid));
    EXPECT_FALSE(TheSession().TheCamera->allowUserInput);
    // The dialog HUD exists only for the length of the visit. The last line of the test expects it
    // to be gone again.
    ASSERT_NE(TheSession().properties->dialogHud, nullptr);

    std::shared_ptr<KXGUIExplanationDialog> note = Shown<KXGUIExplanationDialog>();
    ASSERT_NE(note, nullptr);
    Press(*note, "skip_button");
    Frames(1);
    EXPECT_EQ(State(), "Session+Playing");
    // The visit gave back its own count: with the tutorial's given back too, none is left.
    if (lockedBefore) world.UnWhitelistSimulated(Mode::kNoObjectDid);
    // With the tutorial's hold the count goes from 1 to 2 during the visit, back to 1 after it and
    // to 0 by the line above. A visit that kept its own count would leave 1 and fail here.
    EXPECT_FALSE(world.IsWhitelistedSimulated(Mode::kNoObjectDid));
    // Puts the tutorial's count back, so that its own later release still has something to
    // release.
    if (lockedBefore) world.WhitelistSimulated(Mode::kNoObjectDid);
    EXPECT_EQ(TheSession().properties->dialogHud, nullptr);
}

TEST_F(ShowingDialogTest, AFoundMovieIsShownAgainAfterTheMovieAndOkayRemovesIt) {
    Queue().ClearDialogs(TheGame());
    Enqueue({std::make_shared<FoundMovieDialogInputData>("!!MOVIE", "a film", "GiftBox.png",
                                                         "Movies/intro", "Beat_FoundMovie")});
    Visit();
    std::shared_ptr<KXGUIFoundItemScreen> shown = Shown<KXGUIFoundItemScreen>();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->FindChild("extra_button")->IsActive());
    Press(*shown, "extra_button");
    // The number of frames until the movie starts is not fixed, so the loop stops as soon as the
    // state is reached. The limit turns a movie that never starts into a failed check instead of
    // an endless test.
    for (int i = 0; i < 100 && State() != "Session+Movie"; ++i) Frames(1);
    EXPECT_EQ(State(), "Session+Movie");
    for (int i = 0; i < 600 && State() != "Session+ShowingDialog"; ++i) Frames(1);
    ASSERT_EQ(State(), "Session+ShowingDialog");
    // The extra button plays the movie without removing the record, so the returning visit finds
    // the same record and shows it again.
    EXPECT_EQ(Queue().GetNumQueuedDialogInputs(), 1u);
    // Looked up anew, because the screen found before the movie belongs to the earlier visit.
    shown = Shown<KXGUIFoundItemScreen>();
    ASSERT_NE(shown, nullptr);
    Press(*shown, "okay");
    EXPECT_EQ(Queue().GetNumQueuedDialogInputs(), 0u);
}

TEST_F(ShowingDialogTest, ClosingLevelFiveTracksTheInstallAndOffersRateMeAfterTheWaitingRecords) {
    const struct {
        const char* name;
        int32_t level;
        int32_t showRateMe;
        bool tracked;
        bool rateMe;
    } cases[] = {
        {"level 5 asks once more", 5, 1, true, true},
        {"level 5 after the player answered", 5, 0, true, false},
        {"level 4 asks nothing", 4, 1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Queue().ClearDialogs(TheGame());
        platform::AttributionService::Reset();
        // 1 means that the player may still be asked and 0 that an answer was given. Level 5 is
        // tracked either way, but only 1 adds the rate-me record.
        platform::Preferences::SetInt(Mode::kShowRateMe, c.showRateMe);
        // The player is at the level shown, which unlocks no house that brings a resident.
        TheGame().resourceManager->Resources().at(ResourceManager::LEVEL)->SetAmounts(c.level, 0);
        Enqueue({std::make_shared<LevelUpDialogInputData>(c.level, std::vector<RewardPtr>{}),
                 std::make_shared<ExplanationDialogInputData>("!!EXPLAIN", std::nullopt)});
        Visit();
        std::shared_ptr<KXGUILevelUpScreen> screen = Shown<KXGUILevelUpScreen>();
        ASSERT_NE(screen, nullptr);
        // Drops the sounds of the opening, so that the front of the list below is the first sound
        // the closing makes.
        sounds_.clear();
        Press(*screen, "okay");
        EXPECT_EQ(platform::AttributionService::Tracked().size(), c.tracked ? 1u : 0u);
        if (c.tracked) {
            EXPECT_EQ(platform::AttributionService::Tracked()[0].token, "k4rw7e");
        }
        // The level-up record has left. The note alone makes 1, and the note with a rate-me record
        // added makes 2.
        ASSERT_EQ(Queue().GetNumQueuedDialogInputs(), c.rateMe ? 2u : 1u);
        // The note is still at the front, so the rate-me record was added behind the waiting one
        // and not before it.
        EXPECT_NE(dynamic_cast<ExplanationDialogInputData*>(Queue().PeekCurrentDialogInput().get()),
                  nullptr);
        EXPECT_EQ(sounds_.front(), "CloseLevelUpDialog");
        ASSERT_NE(Shown<KXGUIExplanationDialog>(), nullptr);
        // Closing the note advances to the rate-me record if there is one. In the other two cases
        // the queue is then empty and Shown gives null.
        Press(*Shown<KXGUIExplanationDialog>(), "skip_button");
        std::shared_ptr<KXGUIRateMeDialog> rateMe = Shown<KXGUIRateMeDialog>();
        EXPECT_EQ(rateMe != nullptr, c.rateMe);
        if (rateMe) rateMe->Close();
        Queue().ClearDialogs(TheGame());
        Frames(2);
    }
}

TEST_F(ShowingDialogTest, TheRateMeStagesMoveByButtonAndRememberTheAnswer) {
    // Each road: the buttons pressed from stage 0, the stage reached (-1: closed), the
    // "ShowRateMe" preference after, and the addresses opened.
    const struct {
        const char* name;
        std::vector<const char*> presses;
        int32_t stage;
        int32_t showRateMe;
        std::vector<std::string> opened;
    } cases[] = {
        {"later does nothing at stage 0", {"later_button"}, 0, 1, {}},
        {"yes asks for a rating", {"okay_button"}, 1, 1, {}},
        {"rating opens the store page",
         {"okay_button", "okay_button"},
         -1,
         0,
         {"http://127.0.0.1:8080/store/googleplay/town"}},
        {"later at stage 1 keeps asking", {"okay_button", "later_button"}, -1, 1, {}},
        {"no rating stops asking", {"okay_button", "cancel_button"}, -1, 0, {}},
        {"no leads to stage 2", {"cancel_button"}, 2, 1, {}},
        {"back from stage 2 to stage 0", {"cancel_button", "later_button"}, 0, 1, {}},
        {"feedback mails support off English systems",
         {"cancel_button", "okay_button"},
         -1,
         0,
         {"mail"}},
    };
    // Fixed so that the feedback road ends in a mail whatever language the machine running the
    // test has.
    platform::SystemLocale::SetLanguageOverride(platform::SystemLanguage::French);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Queue().ClearDialogs(TheGame());
        platform::UrlOpener::Reset();
        // With the key gone, the GetInt below falls back to 1, so a road that stores no answer
        // reads as "keep asking".
        platform::Preferences::DeleteKey(Mode::kShowRateMe);
        Enqueue({std::make_shared<RateMeDialogInputData>()});
        Visit();
        std::shared_ptr<KXGUIRateMeDialog> dialog = Shown<KXGUIRateMeDialog>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Stage, 0);
        // The same button means different things by stage: later_button does nothing at 0, closes
        // at 1 and leads from 2 back to 0. All presses of a road go to the one dialog object, so
        // cancel_button and later_button trace 0, 2, 0.
        for (const char* button : c.presses) Press(*dialog, button);
        // A closed dialog has taken its record out of the queue, while one at stage 0, 1 or 2
        // still has it there.
        EXPECT_EQ(Queue().GetNumQueuedDialogInputs(), c.stage < 0 ? 0u : 1u);
        if (c.stage >= 0) {
            EXPECT_EQ(dialog->Stage, c.stage);
        }
        EXPECT_EQ(platform::Preferences::GetInt(Mode::kShowRateMe, 1), c.showRateMe);
        std::vector<std::string> opened = platform::UrlOpener::Requests();
        // "mail" in the table is a marker and not an address. The real link carries the user's id,
        // so only its scheme and the number of requests are checked.
        if (!c.opened.empty() && c.opened[0] == "mail") {
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0].rfind("mailto:", 0), 0u) << opened[0];
        } else {
            EXPECT_EQ(opened, c.opened);
        }
        // The roads that end at -1 have closed the dialog themselves. The others are closed here,
        // so that the next case starts without a dialog on show.
        if (!dialog->IsDestroyed()) dialog->Close();
        Queue().ClearDialogs(TheGame());
        Frames(2);
    }
}

TEST_F(ShowingDialogTest, TheFeedbackMailEscapesTheUserIdWithBlanksAsPercentTwenty) {
    // In "a+b c" the plus becomes %2B and the blank %20. A blank written as a plus, as in web
    // forms, would be shown as a plus by mail programs.
    EXPECT_EQ(Mode::FeedbackMailLink("a+b c"), "mailto:" + KXSettings::SupportEmail() +
                                                   "?subject=" + KXSettings::ProductName() +
                                                   "%20-%20a%2Bb%20c&body=");
    EXPECT_EQ(KXSettings::SupportEmail(), "support@example.com");
}

TEST_F(ShowingDialogTest, AScreenThatFailsToBuildIsDumpedAndTheNextRecordShowsOnANewLayer) {
    Queue().ClearDialogs(TheGame());
    std::vector<std::string> dumps;
    // Declared after dumps, so it is destroyed first and the recorder never outlives the list it
    // writes to.
    ScopedService<LogDumpService> dumping(std::make_unique<RecordingLogDumps>(dumps));
    // The demo's levels end long before 999: the screen's set-up throws on its headline.
    Enqueue({std::make_shared<LevelUpDialogInputData>(999, std::vector<RewardPtr>{}),
             std::make_shared<ExplanationDialogInputData>("!!EXPLAIN", std::nullopt)});
    Visit();
    EXPECT_EQ(State(), "Session+ShowingDialog");
    // The failed record was removed and not tried again. The one left is the note now on screen.
    EXPECT_EQ(Queue().GetNumQueuedDialogInputs(), 1u);
    EXPECT_EQ(Shown<KXGUILevelUpScreen>(), nullptr);
    std::shared_ptr<KXGUIExplanationDialog> next = Shown<KXGUIExplanationDialog>();
    ASSERT_NE(next, nullptr);
    ASSERT_EQ(dumps.size(), 1u);
    // Only the prefix is fixed. The whole dump is printed if the check fails.
    EXPECT_EQ(dumps[0].rfind("failed_dialog: ", 0), 0u) << dumps[0];
    Press(*next, "skip_button");
    EXPECT_EQ(Queue().GetNumQueuedDialogInputs(), 0u);
}

// The chat sounds "OpenMenu" for each prompt and its end moves on to the move-in, whose
// background swallows taps and whose "okay" ends the visit; each record leaves the queue once.
TEST_F(ShowingDialogTest, AChatThenAMoveInEachShowAndLeaveTheQueueOnce) {
    // A chat record carries a list of dictionaries, one for each prompt, with the portrait and the
    // text.
    ListPtr prompts = List::Create(ListKind::Any);
    for (const char* text : {"Welcome!", "Have a look around."}) {
        DictPtr prompt = Dictionary::Create();
        prompt->Set("character_icon", Value("portrait_mayor.png"));
        prompt->Set("text", Value(text));
        prompts->Add(Value(prompt));
    }
    Enqueue(
        {std::make_shared<CharacterDialogInputData>(DialogInputData::NO_ID, prompts),
         std::make_shared<MoveInDialogInputData>("Rosa", "Cottage", "HudCoin.png", std::nullopt)});
    Visit();
    std::shared_ptr<KXGUICharacterDialog> chat = Shown<KXGUICharacterDialog>();
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(Mode::ClassOf(*Queue().PeekCurrentDialogInput()), "CharacterDialogInputData");
    auto untilTyped = [&] {
        // The empty text covers the frames before typing begins, when currentlyTyping alone could
        // already read false. At most 200 frames are spent on a prompt.
        for (int i = 0; i < 200 && (chat->currentlyTyping || chat->dialogText->Text().empty()); ++i)
            Frames(1);
    };
    for (int prompt = 0; prompt < 2; ++prompt) {
        untilTyped();
        // The first click moves on to the second prompt and the second click ends the chat.
        chat->skipButton->MockClick();
    }
    // One sound for each prompt and nothing more yet: the move-in shows, and sounds, only in the
    // frames that follow.
    EXPECT_EQ(sounds_, (std::vector<std::string>{"OpenMenu", "OpenMenu"}));
    Frames(4);
    std::shared_ptr<KXGUIMoveInDialog> moveIn = Shown<KXGUIMoveInDialog>();
    ASSERT_NE(moveIn, nullptr);
    EXPECT_EQ(Shown<KXGUICharacterDialog>(), nullptr) << "the chat was closed";
    EXPECT_EQ(Queue().GetNumQueuedDialogInputs(), 1u);
    // Stops the test before the third entry is read from a list that may be shorter.
    ASSERT_GE(sounds_.size(), 3u);
    EXPECT_EQ(sounds_[2], "OpenMenu") << "the move-in's sound, before the record's own";
    Press(*moveIn, "TouchableBackground");
    EXPECT_EQ(Queue().GetNumQueuedDialogInputs(), 1u);
    Press(*moveIn, "okay");
    Frames(1);
    EXPECT_EQ(Queue().GetNumQueuedDialogInputs(), 0u);
    EXPECT_FALSE(DialogsToShow());
    EXPECT_EQ(State(), "Session+Playing");
}

}  // namespace
}  // namespace town::test
