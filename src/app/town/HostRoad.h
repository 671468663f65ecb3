// The start-up road as the host follows it under --play: the states entered, the loading
// labels, the dialog or the time limit that stops it, and the summary once the town plays.
#pragma once

#include <chrono>
#include <string>

namespace town {

namespace platform {
class EngineHost;
}
class Session;
class SessionDriver;

class HostRoad {
  public:
    // How long the whole road may take in wall time: the backend's own time-outs and the
    // loading's frames end well within it.
    static constexpr std::chrono::seconds kLimit{60};

    // Prints "session: " + the registry name for each state entered, remembering the current
    // one, whether "Playing" was reached, and, as "GameStarting" begins, whether the session's
    // player has a saved game to start from (a session still being made is null).
    void Entered(const std::string& registryName, const Session* session);

    // Frames until the road first enters "Playing", printing "loading: <label>" each time the
    // loading screen's label changes. 0 once there; otherwise 1 after one line on standard
    // error: "town: start-up stopped: " + the message of the error dialog the loading shows,
    // when nobody can answer it (answerable: a window's player can); "town: start-up did not
    // finish (state: <name>)" past the limit; or the app quitting on the way.
    int RunToPlaying(platform::EngineHost& host, SessionDriver& driver, bool answerable,
                     std::chrono::steady_clock::duration limit = kLimit);

    // The summary of the content the game took over, "own town: new|saved game, N world
    // objects" and "town: ready".
    void PrintReady(const Session& session) const;

    bool Playing() const { return playing_; }
    const std::string& Current() const { return current_; }

  private:
    // Prints the loading screen's label when it is not the one last printed.
    void ReportLoading(Session& session);

    std::string current_;
    std::string label_;
    bool playing_ = false;
    bool newGame_ = false;
};

}  // namespace town
