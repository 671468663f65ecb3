// The session's state changes: requests queued and carried out on the next frame, the order
// of leaving and entering, the change log, and refused requests.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "backend/core/CirrantDebug.h"
#include "gamestate/GameFixture.h"
#include "gui/screens/KXUIBuilder.h"
#include "session/Session.h"
#include "session/SessionState.h"

namespace town::test {
namespace {

using Journal = std::vector<std::string>;

// A state that writes what it is asked into a shared journal and, when set, requests a state
// as it is entered or fails once.
class RecordingState : public Session::State {
  public:
    // The text form goes to the base class, whose ToString then returns it. The journal is held by
    // reference and shared by all recorders, so it shows the order of calls across states and must
    // outlive each of them.
    RecordingState(const char* textForm, Journal& journal) : State(textForm), journal_(journal) {}
    void OnEnter(Session& session) override {
        // Written before the request and the throw below, so an entry that fails still shows in
        // the journal.
        journal_.push_back(std::string("enter ") + ToString());
        // This runs inside ProcessStateChanges, while a change is being carried out, which is how
        // the cases test a request made in the middle of a frame.
        if (!requestOnEnter.empty()) session.ChangeState(requestOnEnter, true);
        // The exchange clears the flag before the throw, so the next entry into this state
        // succeeds without the test resetting anything.
        if (std::exchange(failOnEnter, false)) throw std::runtime_error("enter failed");
    }
    // Journals first and fails second, as OnEnter does. A leave that throws is therefore seen as
    // "leave ..." with no "enter ..." after it.
    void OnLeave(Session&) override {
        journal_.push_back(std::string("leave ") + ToString());
        if (std::exchange(failOnLeave, false)) throw std::runtime_error("leave failed");
    }

    // The registered name of the state to request, not its text form; empty requests nothing. It
    // is not cleared by use, so every entry requests again.
    std::string requestOnEnter;
    // Fail the next call once.
    bool failOnEnter = false;
    bool failOnLeave = false;

  private:
    Journal& journal_;
};

// Puts recorders in the place of registered states for the length of one test. The registry is
// shared by every session, so the original pointers have to be back in their rows before the
// recorders are destroyed.
class SessionStateMachineTest : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Only these states are replaced. Any other state a test enters, such as GameStopping,
        // runs its real code and writes nothing of its own into the journal.
        for (const char* name : {"Sunset", "ShowingDialog", "Playing", "HardSpendConfirm", "Sync",
                                 "Options", "Credits"}) {
            Session::RegisteredState* row = Session::FindState(name);
            // The original pointer is saved before the row is overwritten below; TearDown has no
            // other way to find it.
            saved_.emplace(row, row->state);
            // The recorder takes over the text form of the state it replaces, so journal lines and
            // ToString checks read as they would with the real state. It is filed under the
            // registered name, which the tests use to look it up.
            recording_[name] = std::make_unique<RecordingState>(row->state->ToString(), journal_);
            row->state = recording_[name].get();
        }
        // Has to come after the rows are replaced: a session takes its first state from the
        // registry's Sunset row, and "leave Session+Sunset" reaches the journal only if that is
        // already the recorder.
        StartSession();
    }
    // A new session with a game, the journal empty and no state requesting another.
    void StartSession() {
        // The recorders live as long as the fixture while the tables start a session for each
        // case, so a request or a failure set for one case would otherwise carry over into the
        // next.
        for (auto& [name, state] : recording_) {
            state->requestOnEnter.clear();
            state->failOnEnter = state->failOnLeave = false;
        }
        gameFails_ = false;
        session_ = std::make_unique<Session>();
        // The game hears of every change after the new state's OnEnter.
        std::shared_ptr<Game> game = MakeGame(State());
        // The observer reads the current state at the time of the call, so its line also proves
        // that the session had already switched to the new state when the game was told.
        game->sessionStateChangeObservers.push_back([this](Game&) {
            journal_.push_back(std::string("game sees ") + session_->TheState()->ToString());
            // Throws after the line is written and only once, like the recorders, so the next
            // frame's changes reach the game normally.
            if (std::exchange(gameFails_, false)) throw std::runtime_error("game failed");
        });
        session_->SetTheGame(game);
        // The context a new session's first state puts its screens in.
        startContext_ = session_->currentGuiContext = KXUIBuilder::PushNewScreenContext();
        // Cleared last, so that nothing written while the session was set up counts in a case.
        journal_.clear();
    }
    // The contexts pushed since the session started.
    int32_t ContextsPushed() const {
        // Follows the next links from the current context back to the one StartSession pushed.
        // Sunset to Playing with a new context and on to HardSpendConfirm without one gives 1. The
        // walk also ends at null, if the starting context is no longer in the chain.
        int32_t pushed = 0;
        for (auto context = session_->currentGuiContext; context && context != startContext_;
             context = context->next)
            ++pushed;
        return pushed;
    }
    void TearDown() override {
        // The session goes first, while the state it is in still exists: that may be a recorder,
        // and the fixture owns those.
        session_.reset();
        // Without this the shared registry would keep pointers to recorders that die with the
        // fixture, and the next test to use a session would follow them.
        for (auto& [row, state] : saved_) row->state = state;
        GameFixture::TearDown();
    }

    // The change lines of the console log, in order.
    static std::vector<std::string> ChangeLines() {
        const std::string console = LogCapture::ConsoleLog();
        std::vector<std::string> lines;
        // A change line contains a line break, as in "Session Change State: Playing\n(from:
        // Session+Sunset)", so it is cut at the first closing bracket and not at the end of the
        // line. The search goes on one character after the start of the last match.
        for (size_t at = console.find("Session Change State: "); at != std::string::npos;
             at = console.find("Session Change State: ", at + 1))
            lines.push_back(console.substr(at, console.find(')', at) + 1 - at));
        return lines;
    }
    // The requests' warning lines, in order.
    static std::vector<std::string> RequestLines(const LogCapture& log) {
        std::vector<std::string> lines;
        // Requests are logged as warnings when they are accepted, changes in the console log when
        // they are carried out. Other warnings may be in the capture too, so only texts with
        // "Change State" are kept.
        for (const std::string& text : log.Texts(platform::LogLevel::Warning))
            if (text.find("Change State") != std::string::npos) lines.push_back(text);
        return lines;
    }
    std::vector<std::string> Queued() const {
        std::vector<std::string> names;
        for (const Session::StateChangeRequest& request : session_->QueuedStateChanges())
            names.push_back(request.state);
        return names;
    }

    // Declared before the recorders and so destroyed after them, since they hold a reference to
    // it.
    Journal journal_;
    bool gameFails_ = false;
    std::map<std::string, std::unique_ptr<RecordingState>> recording_;
    // Keyed by the registry row itself, so restoring needs no second lookup by name.
    std::map<Session::RegisteredState*, Session::State*> saved_;
    std::unique_ptr<Session> session_;
    std::shared_ptr<KXUIBuilder::ScreenContext> startContext_;
};

TEST_F(SessionStateMachineTest, EdgeCases) {
    struct Request {
        const char* state;
        bool newContext;
    };
    const struct {
        const char* name;
        bool canChangeState;
        // A state that requests another as it is entered, and the state it requests.
        const char* requester;
        // Empty together with requester when no state makes a request of its own.
        const char* requested;
        std::vector<Request> requests;
        // How many times ProcessStateChanges is called; one call is one frame and may carry out
        // several changes.
        int frames;
        Journal journal;
        // Lists each accepted request, even one that no frame has carried out yet. In the second
        // case Playing is here but not in changeLines.
        std::vector<std::string> requestLines;
        std::vector<std::string> changeLines;
        const char* finalState;
        // New screen contexts pushed.
        int32_t guiContext;
    } cases[] = {
        {"two requests in a frame are carried out in order",
         true,
         "",
         "",
         {{"ShowingDialog", true}, {"Playing", true}},
         1,
         {"leave Session+Sunset", "enter Session+ShowingDialog", "game sees Session+ShowingDialog",
          "leave Session+ShowingDialog", "enter Session+Playing", "game sees Session+Playing"},
         {"Cirrant: Warning: WARNING: Change State: ShowingDialog",
          "Cirrant: Warning: WARNING: Change State: Playing"},
         {"Session Change State: ShowingDialog\n(from: Session+Sunset)",
          "Session Change State: Playing\n(from: Session+ShowingDialog)"},
         "Session+Playing",
         2},
        {"a request from OnEnter waits for the next frame",
         true,
         "ShowingDialog",
         "Playing",
         {{"ShowingDialog", true}},
         1,
         {"leave Session+Sunset", "enter Session+ShowingDialog", "game sees Session+ShowingDialog"},
         {"Cirrant: Warning: WARNING: Change State: ShowingDialog",
          "Cirrant: Warning: WARNING: Change State: Playing"},
         {"Session Change State: ShowingDialog\n(from: Session+Sunset)"},
         "Session+ShowingDialog",
         1},
        {"... and is carried out on it",
         true,
         "ShowingDialog",
         "Playing",
         {{"ShowingDialog", true}},
         2,
         {"leave Session+Sunset", "enter Session+ShowingDialog", "game sees Session+ShowingDialog",
          "leave Session+ShowingDialog", "enter Session+Playing", "game sees Session+Playing"},
         {"Cirrant: Warning: WARNING: Change State: ShowingDialog",
          "Cirrant: Warning: WARNING: Change State: Playing"},
         {"Session Change State: ShowingDialog\n(from: Session+Sunset)",
          "Session Change State: Playing\n(from: Session+ShowingDialog)"},
         "Session+Playing",
         2},
        {"the current state is left and entered again",
         true,
         "",
         "",
         {{"Sunset", true}},
         1,
         {"leave Session+Sunset", "enter Session+Sunset", "game sees Session+Sunset"},
         {"Cirrant: Warning: WARNING: Change State: Sunset"},
         {"Session Change State: Sunset\n(from: Session+Sunset)"},
         "Session+Sunset",
         1},
        {"with changes off nothing is queued, not even Sync",
         false,
         "",
         "",
         {{"Sync", true}},
         1,
         {},
         {},
         {},
         "Session+Sunset",
         0},
        {"the community event mode without an event is ignored",
         true,
         "",
         "",
         {{"CommunityEvent", true}},
         1,
         {},
         {},
         {},
         "Session+Sunset",
         0},
        {"a dialog request behind a queued one is dropped: one visit shows every record",
         true,
         "",
         "",
         {{"ShowingDialog", true}, {"ShowingDialog", true}},
         1,
         {"leave Session+Sunset", "enter Session+ShowingDialog", "game sees Session+ShowingDialog"},
         {"Cirrant: Warning: WARNING: Change State: ShowingDialog"},
         {"Session Change State: ShowingDialog\n(from: Session+Sunset)"},
         "Session+ShowingDialog",
         1},
        {"... and so is one made while the dialogs show",
         true,
         "ShowingDialog",
         "ShowingDialog",
         {{"ShowingDialog", true}},
         2,
         {"leave Session+Sunset", "enter Session+ShowingDialog", "game sees Session+ShowingDialog"},
         {"Cirrant: Warning: WARNING: Change State: ShowingDialog"},
         {"Session Change State: ShowingDialog\n(from: Session+Sunset)"},
         "Session+ShowingDialog",
         1},
        {"... but not one behind the visit's end",
         true,
         "",
         "",
         {{"ShowingDialog", true}, {"Playing", true}, {"ShowingDialog", true}},
         1,
         {"leave Session+Sunset", "enter Session+ShowingDialog", "game sees Session+ShowingDialog",
          "leave Session+ShowingDialog", "enter Session+Playing", "game sees Session+Playing",
          "leave Session+Playing", "enter Session+ShowingDialog",
          "game sees Session+ShowingDialog"},
         {"Cirrant: Warning: WARNING: Change State: ShowingDialog",
          "Cirrant: Warning: WARNING: Change State: Playing",
          "Cirrant: Warning: WARNING: Change State: ShowingDialog"},
         {"Session Change State: ShowingDialog\n(from: Session+Sunset)",
          "Session Change State: Playing\n(from: Session+ShowingDialog)",
          "Session Change State: ShowingDialog\n(from: Session+Playing)"},
         "Session+ShowingDialog",
         3},
        {"a change without a context stays in the mode's context",
         true,
         "",
         "",
         {{"Playing", true}, {"HardSpendConfirm", false}},
         1,
         {"leave Session+Sunset", "enter Session+Playing", "game sees Session+Playing",
          "leave Session+Playing", "enter Session+HardSpendConfirm",
          "game sees Session+HardSpendConfirm"},
         {"Cirrant: Warning: WARNING: Change State: Playing",
          "Cirrant: Warning: WARNING: Change State: HardSpendConfirm"},
         {"Session Change State: Playing\n(from: Session+Sunset)",
          "Session Change State: HardSpendConfirm\n(from: Session+Playing)"},
         "Session+HardSpendConfirm",
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartSession();
        LogCapture log;
        CirrantDebug::EnableLogToConsole(true);
        // The test for an empty name is needed: looking up "" in the map would add a null
        // recorder, which would then be dereferenced.
        if (*c.requester) recording_[c.requester]->requestOnEnter = c.requested;
        // Set before the requests because it decides whether they are queued at all. StartSession
        // made a new session, so the value does not leak into the next case.
        session_->canChangeState = c.canChangeState;
        for (const Request& request : c.requests)
            session_->ChangeState(request.state, request.newContext);
        // A frame carries out the requests that were waiting when it began. ShowingDialog
        // requesting Playing as it is entered therefore needs two frames: the first ends in
        // ShowingDialog, the second in Playing.
        for (int frame = 0; frame < c.frames; ++frame) session_->ProcessStateChanges();
        EXPECT_EQ(journal_, c.journal);
        EXPECT_EQ(RequestLines(log), c.requestLines);
        EXPECT_EQ(ChangeLines(), c.changeLines);
        EXPECT_STREQ(session_->TheState()->ToString(), c.finalState);
        EXPECT_EQ(ContextsPushed(), c.guiContext);
        // Undoes the console logging turned on for this case, which is set through a static call
        // and not held by the session.
        CirrantDebug::Reset();
    }
}

// A change has three steps that can throw, and each is made to fail in turn. In all three the
// failed request is used up, the error reaches the caller of ProcessStateChanges, and the requests
// behind it stay queued in their order.
TEST_F(SessionStateMachineTest, AFailingChangeKeepsTheFramesLaterRequestsForTheNextFrame) {
    enum class Fails { kLeave, kEnter, kGame };
    const struct {
        const char* name;
        Fails fails;
        const char* error;
        Journal failingFrame;
        // Shows where the switch happens: a failing OnLeave keeps the old state current, while a
        // failing OnEnter or observer finds the new state already current. Nothing is rolled back.
        const char* stateAfterFailure;
    } cases[] = {
        {"the old state's OnLeave",
         Fails::kLeave,
         "leave failed",
         {"leave Session+Sunset"},
         "Session+Sunset"},
        {"the new state's OnEnter",
         Fails::kEnter,
         "enter failed",
         {"leave Session+Sunset", "enter Session+ShowingDialog"},
         "Session+ShowingDialog"},
        {"the game's state-change observers",
         Fails::kGame,
         "game failed",
         {"leave Session+Sunset", "enter Session+ShowingDialog", "game sees Session+ShowingDialog"},
         "Session+ShowingDialog"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartSession();
        // The comparisons set exactly one of the three flags, as each case names one place to
        // fail.
        recording_["Sunset"]->failOnLeave = c.fails == Fails::kLeave;
        recording_["ShowingDialog"]->failOnEnter = c.fails == Fails::kEnter;
        gameFails_ = c.fails == Fails::kGame;
        // The first request is the one that fails; the other two are there to show what becomes of
        // the rest of the frame's queue.
        session_->ChangeState("ShowingDialog", true);
        session_->ChangeState("Playing", true);
        session_->ChangeState("Options", true);

        try {
            session_->ProcessStateChanges();
            // Reached only if the frame did not throw. Without it a swallowed error would pass
            // unnoticed, as the check of the message sits in the handler.
            ADD_FAILURE() << "the frame's error did not reach its caller";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), c.error);
        }
        EXPECT_EQ(journal_, c.failingFrame);
        EXPECT_STREQ(session_->TheState()->ToString(), c.stateAfterFailure);
        // A request made after the failure comes after the ones the failure held back.
        session_->ChangeState("Credits", true);
        // ShowingDialog is not queued again, not even when OnLeave failed and it was never
        // entered.
        EXPECT_EQ(Queued(), (std::vector<std::string>{"Playing", "Options", "Credits"}));

        journal_.clear();
        session_->ProcessStateChanges();
        // The next frame starts from whatever state the failure left current. When OnLeave failed
        // that is Sunset, which is asked to leave a second time and now does, because its flag was
        // cleared by the first throw.
        const std::string from = std::string("leave ") + c.stateAfterFailure;
        // One frame carries out all three requests, each with its leave, its enter and the game's
        // notice, which makes nine entries. The held-back requests get no special treatment.
        EXPECT_EQ(journal_, (Journal{from, "enter Session+Playing", "game sees Session+Playing",
                                     "leave Session+Playing", "enter Session+Options",
                                     "game sees Session+Options", "leave Session+Options",
                                     "enter Session+Credits", "game sees Session+Credits"}));
        EXPECT_TRUE(session_->QueuedStateChanges().empty());
    }
}

// GameStopping is not among the replaced states, so its real OnEnter runs here.
TEST_F(SessionStateMachineTest, StoppingTheGameDropsItAndSignsInAgain) {
    session_->ChangeState("GameStopping", true);
    session_->ProcessStateChanges();

    EXPECT_STREQ(session_->TheState()->ToString(), "Session+GameStopping");
    EXPECT_EQ(session_->TheGame(), nullptr);
    // Authorizing was requested during the frame that entered GameStopping, so it is still queued;
    // a second ProcessStateChanges would carry it out and leave this list empty.
    const std::vector<Session::StateChangeRequest> queued = session_->QueuedStateChanges();
    // An assertion and not an expectation, because the lines below index the first element.
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].state, "Authorizing");
    EXPECT_TRUE(queued[0].changeContext);
}

}  // namespace
}  // namespace town::test
