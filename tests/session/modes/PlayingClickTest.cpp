// A click on a world object: which of its click command, its selection transition, the selected
// mode and the landmark's coming-soon note wins, and the sound each one plays.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Dictionary.h"
#include "gamestate/GameServices.h"
#include "gui/screens/DialogPackageManager.h"
#include "gui/screens/ExplanationDialogInputData.h"
#include "gui/toolkit/localization/Language.h"
#include "session/modes/BaseTransitionBinding.h"
#include "session/modes/Playing.h"
#include "support/InertStates.h"
#include "support/RecordingSounds.h"
#include "support/ScopedService.h"
#include "support/WorldPickingFixture.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/commands/Command.h"

namespace town::test {
namespace {

// Clicks objects by calling Playing::SimulatedClick directly and collects everything a click can
// cause: listener calls, queued state changes, the selection, routed commands, sounds and queued
// dialogs. The sound service is replaced by one that writes each sound's id into played_, and one
// table sets up the competing reactions so that each row shows which one wins.
class PlayingClickTest : public WorldPickingFixture {
  protected:
    void SetUp() override {
        WorldPickingFixture::SetUp();
        // Has to come before the game is used, as the lines below fill in the session's game.
        GameSession();
        Game& game = *session_.TheGame();
        // The dialog manager is built from this dictionary, so it must exist first.
        game.gameState = Dictionary::Create();
        game.dialogPackageManager = std::make_unique<DialogPackageManager>(game.gameState);
        sounds_ = std::make_unique<ScopedService<SoundService>>(
            game.services.sounds,
            std::make_unique<RecordingSounds>(
                [this](const std::string& id, float) { played_.push_back(id); }));
    }
    void TearDown() override {
        // The replaced sound service refers to the game's services and its callback to this
        // fixture, so it is released before the base fixture is torn down.
        sounds_.reset();
        WorldPickingFixture::TearDown();
    }

    // A landmark-like object with its sounds and, for 5014, its coming-soon note.
    Simulated& Object(int32_t did) {
        // The note's keys are set whatever the did is. The rows with did 1 therefore show that the
        // keys alone do not bring up the note.
        Simulated& made = Add({400, 400}, 50, did, [](ReadWriteIndexer& keys) {
            keys.SetItem("sound_on_touch", "Touch");
            keys.SetItem("sound_on_select", "Select");
            keys.SetItem("coming_soon_text", "!!LANDMARK_COMING_SOON");
            keys.SetItem("coming_soon_sound", "Beat_Landmark");
        });
        // Counts the calls to the object's own listener, which is expected once per click
        // whichever reaction wins.
        made.AddClickListener(std::make_shared<std::function<void()>>([this] { ++listened_; }));
        return made;
    }
    // Reads the queue without processing it; each row empties it at its end.
    std::vector<std::pair<std::string, bool>> Requested() const {
        std::vector<std::pair<std::string, bool>> changes;
        for (const auto& change : session_.QueuedStateChanges())
            changes.emplace_back(change.state, change.changeContext);
        return changes;
    }

    InertStates modes_{"Playing", "SelectedPlaying", "UnitIdle"};
    std::unique_ptr<ScopedService<SoundService>> sounds_;
    std::vector<std::string> played_;
    int listened_ = 0;
};

TEST_F(PlayingClickTest, OneOfTheClickCommandTheTransitionTheSelectionOrTheNoteWinsInThatOrder) {
    // The four flags are what the click finds, the rest is what it must leave behind. In the first
    // row the command, the transition and selectability are all available, and only the command
    // takes effect.
    struct Case {
        std::string name;
        int32_t did;
        bool clickCommand, transition, selectable, selectedBefore;
        std::vector<std::pair<std::string, bool>> requested;
        bool selectedAfter;
        int clickedCommands;
        bool transitionApplied;
        std::vector<std::string> sounds;
        bool note;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"click command", 1, true, true, true, false, {}, false, 1, false, {}, false},
        {"click command with another selected", 1, true, true, true, true, {{"Playing", true}}, false, 1, false, {}, false},
        {"transition", 1, false, true, true, false, {}, true, 0, true, {"Select"}, false},
        {"selectable", 1, false, false, true, false, {{"SelectedPlaying", true}}, true, 0, false, {"Select"}, false},
        {"nothing to do", 1, false, false, false, false, {}, false, 0, false, {"Touch"}, false},
        {"the landmark that is not open yet", 5014, false, false, false, false, {}, false, 0, false, {"Touch"}, true},
        {"the landmark, selectable", 5014, false, false, true, false, {{"SelectedPlaying", true}}, true, 0, false, {"Select"}, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The click is handed this object directly, so it does not matter that earlier rows left
        // theirs at the same place.
        Simulated& clicked = Object(c.did);
        Simulated& other = Add({900, 900}, 50);
        Game& game = *session_.TheGame();
        game.selected = c.selectedBefore ? &other : nullptr;
        bool applied = false;
        auto transition = std::make_shared<BaseTransitionBinding>();
        // The transition only sets a flag, which is why its row expects no state change even
        // though the transition ran.
        transition->Initialize([&applied](Session&) { applied = true; });
        clicked.InteractionState().SetInteractions(false, false, c.selectable, c.clickCommand,
                                                   c.transition ? transition : nullptr, nullptr);
        played_.clear();
        listened_ = 0;
        session_.ClearAsyncRequests();

        Session::Playing::SimulatedClick(&clicked, session_);

        EXPECT_EQ(listened_, 1);
        EXPECT_EQ(Requested(), c.requested);
        // A click command drops an earlier selection: with the other object selected before, the
        // row ends with nothing selected and a request for "Playing".
        EXPECT_EQ(game.selected, c.selectedAfter
                                     ? &clicked
                                     : (c.selectedBefore && !c.clickCommand ? &other : nullptr));
        // Cancelling serves as counting here: the result is compared with the number of CLICKED
        // commands expected for this object, and the router is left without them for the next row.
        EXPECT_EQ(world_->Router().CancelMatching(Command::TYPE::CLICKED, Identity::Null(),
                                                  clicked.Id(), nullptr),
                  c.clickedCommands);
        EXPECT_EQ(applied, c.transitionApplied);
        EXPECT_EQ(played_, c.sounds);
        const Value flag = session_.CheckAsyncRequest("dialogs_to_show");
        // A missing flag and a false one both count as no note; the null test comes first so that
        // AsBool is only called on a value that is there.
        EXPECT_EQ(!flag.IsNull() && flag.AsBool(), c.note);
        const auto& queued = game.dialogPackageManager->DialogInputs();
        if (c.note) {
            // Stops the test here if the queue is empty, before its first entry is read.
            ASSERT_EQ(queued.size(), 1u);
            auto* note = dynamic_cast<const ExplanationDialogInputData*>(queued[0].get());
            ASSERT_NE(note, nullptr);
            EXPECT_EQ(note->SequenceId(), DialogInputData::NO_ID);
            // The landmark's own key, through the language sheets (none loaded here).
            EXPECT_EQ(note->Message(), Language::Get("!!LANDMARK_COMING_SOON"));
            EXPECT_EQ(note->SoundBeat(), std::optional<std::string>("Beat_Landmark"));
            // The row after this one expects an empty queue, so the note must not stay in it.
            game.dialogPackageManager->ClearDialogs(game);
        } else {
            EXPECT_TRUE(queued.empty());
        }
        // Carries out the queued changes, so that the next row starts from an empty queue.
        session_.ProcessStateChanges();
    }
}

// A null object is ignored quietly: no crash, no sound and no change of state.
TEST_F(PlayingClickTest, NothingHappensForNoObject) {
    Session::Playing::SimulatedClick(nullptr, session_);
    EXPECT_TRUE(played_.empty());
    EXPECT_TRUE(Requested().empty());
}

}  // namespace
}  // namespace town::test
