// The player's own town as the host starts it once the start-up road reached its loading: the
// cached game or a new one.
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
    // For the player the road set on the session: the start-up screens released as the loading
    // state leaves them, then a new game from the start sheets when the player's folder has no
    // "game.json", else the cached one, started as the own town (StartOwnTown) with one engine
    // frame a loading call. False with the reason when the town cannot start.
    bool Start(platform::EngineHost& host, Session& session, const StaticContentLoader& loader,
               std::string& error);
    // The session's quit step (Session::OnAppQuit): the game written to the player's
    // "game.json" with the staged server timestamp. False with the reason when it cannot be
    // written.
    bool SaveOnExit(Session& session, std::string& error);

    Game* TheGame() const { return game_.get(); }
    // Whether the game came from the start sheets.
    bool IsNew() const { return isNew_; }

  private:
    std::shared_ptr<Game> game_;
    bool isNew_ = false;
};

}  // namespace town
