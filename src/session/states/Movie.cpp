// The movie state, the session's operations that start a movie, and the intro movie on the way
// from sign-in to the account resolution.
#include "session/states/Movie.h"

#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "content/ResourceManager.h"
#include "foundation/MVUtils.h"
#include "foundation/ServiceRegistry.h"
#include "gamestate/Game.h"
#include "gamestate/Player.h"
#include "presentation/SoundService.h"
#include "services/analytics/KXAnalytics.h"

namespace town {

namespace {

constexpr const char* kIntroMovie = "Video/1_intro.m4v";
constexpr const char* kResolveUser = "resolve_user";

}  // namespace

void Session::Movie::OnEnter(Session& session) {
    MVUtils::DebugLog("Movie Started");
    // The platform's playback holds the app until the video ends or is touched away.
    MVUtils::PlayMovie(movie);
    MVUtils::DebugLog("Movie Complete");
    session.AddAsyncResponse(kStartTimeKey, Value(MVUtils::EpochTime()));
    MVUtils::DebugLog("Async Complete");
}

void Session::Movie::OnUpdate(Session& session) { session.ChangeState(nextSession); }

void Session::Movie::OnLeave(Session& session) {
    // Lets the platform finish giving the audio back after the playback. The playback here keeps
    // the speaker mode as it was, so there is no mode to set back.
    std::this_thread::yield();
    // Clips loaded before the video are loaded afresh.
    if (SoundService* sounds = ServiceRegistry<SoundService>::Installed())
        sounds->Clear(session.TheSoundEffectManager);

    const Value started = session.CheckAsyncRequest(kStartTimeKey);
    const uint64_t now = MVUtils::EpochTime();
    const uint64_t startedAt = started.Kind() == ValueKind::UInt64 ? started.AsUInt64() : now;
    const uint64_t seconds = now > startedAt ? now - startedAt : 0;
    const std::shared_ptr<Game>& game = session.TheGame();
    const int32_t level =
        game && game->resourceManager ? game->resourceManager->PlayerLevelAmount() : 0;
    if (session.Analytics) session.Analytics->LogPlayMovie(movie, seconds, level);
}

void Session::PlayMovie(const std::string& movie, const std::string& nextSession) {
    // A row re-pointed to another kind of state has no movie to set.
    if (auto* movieState = dynamic_cast<Movie*>(FindState("Movie")->state)) {
        movieState->TheMovie(movie);
        movieState->NextSessionState(nextSession);
    }
    ChangeState("Movie", true);
}

void Session::ChangeToResolveSessionStateOnStartup(Session& session) {
    const std::shared_ptr<Player>& player = session.ThePlayer();
    if (!player || Game::GameExists(*player))
        session.ChangeState(kResolveUser);
    else
        session.PlayMovie(kIntroMovie, kResolveUser);
}

}  // namespace town
