// The movie state: the video played on entering, the follow-up state requested from the first
// frame after it, the report on leaving, a pause during the movie ignored; the session's ways
// into it and the intro movie between sign-in and the account resolution.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/ResourceManager.h"
#include "foundation/Json.h"
#include "gamestate/GameFixture.h"
#include "platform/services/Clock.h"
#include "platform/services/FileSystem.h"
#include "platform/services/FullScreenVideo.h"
#include "services/analytics/KXAnalytics.h"
#include "session/Session.h"
#include "session/SessionState.h"
#include "session/states/Movie.h"
#include "support/EconomySheets.h"
#include "support/FakeClock.h"
#include "support/RecordingSounds.h"
#include "support/ScopedService.h"

namespace town::test {
namespace {

using Journal = std::vector<std::string>;
using platform::FullScreenVideo;

// A state that notes its entries and updates.
class JournalState : public Session::State {
  public:
    // Keeps a reference to the journal, which therefore has to outlive the state. The text form
    // goes to the base class and comes back from ToString in the entries, as in "enter
    // Session+Playing".
    JournalState(const char* textForm, Journal& journal) : State(textForm), journal_(journal) {}
    void OnEnter(Session&) override { journal_.push_back(std::string("enter ") + ToString()); }
    void OnUpdate(Session&) override { journal_.push_back(std::string("update ") + ToString()); }

  private:
    Journal& journal_;
};

// The registry's own movie state.
Session::Movie& MovieState() {
    // The cast is to a reference, so a row that held another kind of state would throw
    // std::bad_cast here rather than hand out a null.
    return dynamic_cast<Session::Movie&>(*Session::FindState("Movie")->state);
}

// Keeps the reports of played movies in a list instead of passing them on, so a test can compare
// the movie, its seconds and the player's level.
class RecordingAnalytics : public KXAnalytics {
  public:
    struct Played {
        std::string movie;
        uint64_t seconds;
        int32_t level;
        // Lets whole vectors of reports be compared in one expectation, which also checks how many
        // there are.
        bool operator==(const Played&) const = default;
    };
    void LogPlayMovie(const std::string& movie, uint64_t secondsPlayed,
                      int32_t playerLevel) override {
        played.push_back({movie, secondsPlayed, playerLevel});
    }
    std::vector<Played> played;
};

// A session in "Authorizing" on a fake clock, the movie's follow-up states replaced by journal
// states; the movie state is the registry's own.
class MovieTest : public GameFixture {
  protected:
    // The journal states go into the registry before the session is built, so its starting state
    // "Authorizing" is already a journal state. The fake clock is set earlier still, so the
    // session never runs on the real one.
    void SetUp() override {
        GameFixture::SetUp();
        platform::Clock::SetSource(clock_);
        FullScreenVideo::Reset();
        for (const char* name :
             {"Authorizing", "resolve_user", "Playing", "Inventory", "ShowingDialog"}) {
            Session::RegisteredState* row = Session::FindState(name);
            // The original state is noted before the row is overwritten, since TearDown has no
            // other way back to it.
            saved_.emplace(row, row->state);
            journalled_[name] = std::make_unique<JournalState>(row->state->ToString(), journal_);
            row->state = journalled_[name].get();
        }
        session_ = std::make_unique<Session>(1, "Authorizing");
        session_->Analytics = analytics_;
        // Drops whatever the session's start noted, so that front() in a test is the first entry
        // the test itself caused.
        journal_.clear();
    }
    // The session goes first, while the states it may point to still exist. The registry's rows
    // are restored before the journal states are destroyed with the fixture, and the shared movie
    // state is emptied because it outlives the test.
    void TearDown() override {
        session_.reset();
        for (auto& [row, state] : saved_) row->state = state;
        MovieState().TheMovie("");
        MovieState().NextSessionState("");
        FullScreenVideo::Reset();
        platform::Clock::SetSource(nullptr);
        GameFixture::TearDown();
    }

    // One frame of the driver: the queued changes, then the update.
    void Frame() {
        // Changes come before the update, so a state requested during one frame's update is
        // entered at the start of the next frame. Tests count their frames on this.
        session_->ProcessStateChanges();
        session_->OnUpdate();
    }
    // The movie's own lines of the console log, in the order they were written.
    static Journal MovieLines() {
        // Each text is searched for separately, so the hits are keyed by their position in the log
        // and the map puts them back in written order. Searching on from at + 1 finds repeats too.
        const std::string console = LogCapture::ConsoleLog();
        std::map<size_t, std::string> found;
        for (const char* line : {"Movie Started", "Movie Complete", "Async Complete"}) {
            for (size_t at = console.find(line); at != std::string::npos;
                 at = console.find(line, at + 1))
                found.emplace(at, line);
        }
        Journal lines;
        for (const auto& [at, line] : found) lines.push_back(line);
        return lines;
    }

    std::shared_ptr<FakeClock> clock_ = std::make_shared<FakeClock>();
    std::shared_ptr<RecordingAnalytics> analytics_ = std::make_shared<RecordingAnalytics>();
    // Owned by soundsScope_ below; this pointer only reads the counters. It must stay declared
    // before the scope, whose initialiser takes it over.
    RecordingSounds* sounds_ = new RecordingSounds(nullptr);
    ScopedService<SoundService> soundsScope_{std::unique_ptr<SoundService>(sounds_)};
    Journal journal_;
    // The registry rows with their original states, for TearDown to put back.
    std::map<Session::RegisteredState*, Session::State*> saved_;
    // Owns the states the registry points to during a test. Declared after the journal, so they
    // are destroyed before the journal they refer to.
    std::map<std::string, std::unique_ptr<JournalState>> journalled_;
    std::unique_ptr<Session> session_;
};

TEST_F(MovieTest, TheMovieIsPlayedThenTheNextStateComesAFrameLaterAndTheMovieIsReported) {
    session_->PlayMovie("Video/2_reward.m4v", "Playing");
    // PlayMovie only queues the change; no video is requested until a frame processes the queue.
    EXPECT_EQ(session_->QueuedStateChanges().size(), 1u);
    EXPECT_EQ(session_->QueuedStateChanges()[0].state, "Movie");
    EXPECT_TRUE(session_->QueuedStateChanges()[0].changeContext);

    // This one frame enters the movie state, which plays the video, and then runs its update,
    // which queues "Playing".
    Frame();
    EXPECT_EQ(session_->TheState(), &MovieState());
    // The whole list is compared, so a second playback of the same video would fail as well.
    EXPECT_EQ(
        FullScreenVideo::Requests(),
        (std::vector<FullScreenVideo::Playback>{
            {"Video/2_reward.m4v", 0x000000ff, FullScreenVideo::ControlMode::CancelOnInput}}));
    EXPECT_EQ(MovieLines(), (Journal{"Movie Started", "Movie Complete", "Async Complete"}));
    // The movie's update asked for the next state once; it is left at the start of the next
    // frame, before it could ask again.
    ASSERT_EQ(session_->QueuedStateChanges().size(), 1u);
    EXPECT_EQ(session_->QueuedStateChanges()[0].state, "Playing");
    // The report and the clearing of the sounds belong to leaving the state, which has not
    // happened yet.
    EXPECT_TRUE(analytics_->played.empty());
    EXPECT_EQ(sounds_->clears, 0);

    // The movie state stays current for these 7 seconds, and they are the playing time expected in
    // the report below.
    clock_->Advance(7);
    Frame();
    // The clips loaded before the video are loaded afresh.
    EXPECT_EQ(sounds_->clears, 1);
    EXPECT_EQ(journal_, (Journal{"enter Session+Playing", "update Session+Playing"}));
    EXPECT_TRUE(session_->QueuedStateChanges().empty());
    // Without a game (the intro movie at start-up) the level is 0; the start time is taken.
    EXPECT_EQ(analytics_->played,
              (std::vector<RecordingAnalytics::Played>{{"Video/2_reward.m4v", 7, 0}}));
    EXPECT_TRUE(session_->CheckAsyncRequest(Session::Movie::kStartTimeKey).IsNull());
}

TEST_F(MovieTest, EachWayIntoTheMovieNamesItsFollowUpState) {
    const struct {
        const char* name;
        // The lambdas in the table capture nothing, so they convert to this plain function
        // pointer.
        void (*play)(Session&, const std::string&);
        const char* next;
    } cases[] = {
        {"inventory", [](Session& s, const std::string& m) { s.PlayMovieFromInventory(m); },
         "Inventory"},
        {"playing", [](Session& s, const std::string& m) { s.PlayMovieFromPlaying(m); }, "Playing"},
        {"dialogs", [](Session& s, const std::string& m) { s.PlayMovieFromShowingDialog(m); },
         "ShowingDialog"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        journal_.clear();
        const std::string movie = std::string("Video/") + c.name + ".m4v";
        c.play(*session_, movie);
        // The movie and its follow-up are already set on the shared movie state when the call
        // returns, before any frame has run.
        EXPECT_EQ(MovieState().TheMovie(), movie);
        EXPECT_EQ(MovieState().NextSessionState(), c.next);
        // The first frame enters the movie and the second its follow-up state.
        Frame();
        Frame();
        EXPECT_EQ(journal_.front(), std::string("enter Session+") + c.next);
        // Requests pile up over the rows, since they are reset only in SetUp and TearDown, so this
        // row's video is the last one.
        EXPECT_EQ(FullScreenVideo::Requests().back().path, movie);
    }
}

TEST_F(MovieTest, APauseDuringTheMovieIsNoBackgrounding) {
    // A game with CanSave set, a player and the initialised mark are all in place, so the missing
    // file checked below is not due to there being nothing to save.
    std::shared_ptr<Game> game = MakeGame(State());
    game->CanSave = true;
    session_->SetTheGame(game);
    session_->SetThePlayer(player_);
    session_->gameInitialized = true;
    session_->PlayMovieFromPlaying("Video/2_reward.m4v");
    Frame();
    ASSERT_EQ(session_->TheState(), &MovieState());

    // The pause does not stop the count: 3 seconds before it and 4 during it make the 7 expected
    // in the report.
    clock_->Advance(3);
    session_->OnPause(true);
    clock_->Advance(4);
    session_->OnPause(false);
    // Nothing was saved for the pause, and the movie goes on to its next state.
    EXPECT_FALSE(platform::FileSystem::FileExists(Game::GamePath(*player_).value_or("")));
    EXPECT_TRUE(LogCapture::ConsoleLog().find(
                    "Returning from OnPause as it was not a true backgrounding event") !=
                std::string::npos);
    // Leaves the movie for "Playing", which also sends the report.
    Frame();
    EXPECT_EQ(journal_.front(), "enter Session+Playing");
    ASSERT_EQ(analytics_->played.size(), 1u);
    EXPECT_EQ(analytics_->played[0].seconds, 7u);
}

TEST_F(MovieTest, AfterSignInOnlyANewPlayerWithoutAGameFileSeesTheIntroFirst) {
    const struct {
        const char* name;
        bool player;
        bool gameFile;
        std::vector<std::string> videos;
    } cases[] = {
        {"no player", false, false, {}},
        {"a player with a game file", true, true, {}},
        {"a new player", true, false, {"Video/1_intro.m4v"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        journal_.clear();
        FullScreenVideo::Reset();
        // The session's player is null in the first row only; the path of the game file is taken
        // from the fixture's player in each row.
        session_->SetThePlayer(c.player ? player_ : nullptr);
        const std::string gameFile = Game::GamePath(*player_).value_or("");
        // The new player's row comes after the one that wrote a game file, so that file has to be
        // deleted or the player would not count as new.
        if (c.gameFile)
            temp_.Write("cache/p1/" + std::string(Game::GAME_FILE), "{}");
        else
            platform::FileSystem::DeleteFile(gameFile);

        Session::ChangeToResolveSessionStateOnStartup(*session_);
        // Three frames cover the longest road: the intro in the first, the account resolution in
        // the second, and one more to show that nothing else follows.
        for (int frame = 0; frame < 3; ++frame) Frame();
        Journal videos;
        for (const FullScreenVideo::Playback& playback : FullScreenVideo::Requests())
            videos.push_back(playback.path);
        EXPECT_EQ(videos, c.videos);
        // The movie state is the real one and writes nothing to the journal, so the resolution
        // comes first in it even when the intro was played before.
        EXPECT_EQ(journal_.front(), "enter Session+ResolveUser");
        // The registry's row holds the journal state during the test, so this compares with that
        // one.
        EXPECT_EQ(session_->TheState(), Session::FindState("resolve_user")->state);
    }
}

// A game over the standard sheets, its player at level 5.
class MovieInAGameTest : public EconomySheetsFixture {
  protected:
    // Entering the movie state below records a video request that is not tied to the session, so
    // it is cleared here.
    void TearDown() override {
        FullScreenVideo::Reset();
        EconomySheetsFixture::TearDown();
    }
};

TEST_F(MovieInAGameTest, AMovieWatchedInAGameReportsThePlayersLevel) {
    LoadStandardSheets();
    MakeGame();
    game_->resourceManager = resources_;
    // Resource 4 with 5 earned and nothing spent or purchased gives the level 5 that the report is
    // expected to carry.
    resources_->LoadResources(Json::Parse(R"([{"did": 4, "amount_earned": 5, "amount_spent": 0,
                                               "amount_purchased": 0}])")
                                  .AsList());
    auto analytics = std::make_shared<RecordingAnalytics>();
    session_.Analytics = analytics;
    // The registry's shared state is used directly, without the session's queue. Its movie is
    // therefore put back by hand once the report has been made.
    Session::Movie& movie = MovieState();
    const std::string before = movie.TheMovie();
    movie.TheMovie("Video/3_reward.m4v");
    // Entering notes the start and leaving makes the report. Nothing happens in between, so 0
    // seconds are expected.
    movie.OnEnter(session_);
    movie.OnLeave(session_);
    movie.TheMovie(before);
    EXPECT_EQ(analytics->played,
              (std::vector<RecordingAnalytics::Played>{{"Video/3_reward.m4v", 0, 5}}));
}

}  // namespace
}  // namespace town::test
