// The player's own town as the host starts it: the game, its world and the loading frames.
#pragma once

#include <memory>
#include <string>

#include "gamestate/Game.h"
#include "platform/engine/EngineHost.h"
#include "session/Session.h"

namespace town {

class StaticContentLoader;

class OwnTown {
  public:
    // The player of the host, whose folder holds the cached game.
    static constexpr const char* kPlayerId = "local";

    // A new game from the start sheets when the player's folder has no "game.json", else the
    // cached one; the world with the game's change callbacks; then the loading steps and the
    // expansion slices one a frame, the first advance, the server save (forced after a
    // migration) and the treasure timers. False with the reason when the town cannot start.
    bool Start(platform::EngineHost& host, Session& session, const StaticContentLoader& loader,
               std::string& error);
    // The game written to the player's "game.json", as when the player leaves the town. False
    // with the reason when it cannot be written.
    bool SaveOnExit(std::string& error);
    // A play frame: the engine, then the world. The frames the engine ran (0 or 1).
    int64_t Frame(platform::EngineHost& host, Session& session);

    Game* TheGame() const { return game_.get(); }
    // Whether the game came from the start sheets.
    bool IsNew() const { return isNew_; }

  private:
    std::shared_ptr<Game> game_;
    bool isNew_ = false;
};

}  // namespace town
