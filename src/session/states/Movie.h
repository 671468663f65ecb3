// The state that plays a full-screen video, then requests the state named for after it.
#pragma once

#include <string>
#include <utility>

#include "session/SessionState.h"

namespace town {

// Entered by request only (Session::PlayMovie sets both values first); the values stay as last
// set. The playback pauses the app, which the session's pause handling ignores while this state
// is current.
class Session::Movie : public Session::State {
  public:
    // The mailbox key of the epoch seconds the video ended at, posted on entering and taken on
    // leaving.
    static constexpr const char* kStartTimeKey = "MovieStartTime";

    Movie() : State("Session+Movie") {}

    // Plays the video on a black background, cancelled by a touch, and posts the time.
    void OnEnter(Session& session) override;
    // Requests the next state every frame; the first request takes the session there at the
    // start of the next frame, so no second one is made.
    void OnUpdate(Session& session) override;
    // Forgets the loaded sound clips and reports the movie with the seconds since the posted
    // time and the player's level (0 without a game).
    void OnLeave(Session& session) override;

    // The video's resource path.
    const std::string& TheMovie() const { return movie; }
    void TheMovie(std::string value) { movie = std::move(value); }
    // The registry name of the state after the video.
    const std::string& NextSessionState() const { return nextSession; }
    void NextSessionState(std::string value) { nextSession = std::move(value); }

  private:
    std::string movie;
    std::string nextSession;
};

}  // namespace town
