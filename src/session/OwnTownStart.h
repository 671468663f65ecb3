// The own town's start as its loading state runs it, and its play frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace town {

namespace platform {
class EngineHost;
}
class Game;
class Session;

// Makes the game the session's own town: the session's player and game, the world with the
// game's change callbacks, seen through the world camera's scene camera; then, with saving off,
// the loading steps and the expansion slices, one call a loading frame, and playFrame for the
// world's first advance; then saving on, the server save replaying the log (forced after a
// migration) and the treasure timers; last, when the session has a world camera, the town put
// in its view and the camera started, with the touches that no GUI element consumes bound to
// it; then, until the play mode does it, the HUD shown and the in-game music started. A failing
// step's exception passes on.
void StartOwnTown(Session& session, const std::shared_ptr<Game>& game, int32_t migrationStatus,
                  const std::function<void()>& loadingFrame,
                  const std::function<void()>& playFrame);

// The start-up road's screens let go as the loading state does when it leaves: the loading
// screen taken out of the mailbox, and released when it is still stacked.
void ReleaseStartupScreens(Session& session);

// A play frame of the game's town: the engine, then, when it ran, the world. The frames the
// engine ran (0 or 1).
int64_t RunPlayFrame(platform::EngineHost& host, Session& session, Game* game);

}  // namespace town
