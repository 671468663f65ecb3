// The running game session: what the foundation and the content managers read of it so far.
#pragma once

#include <memory>
#include <utility>

namespace town {

class Game;
class Player;
class PlayHavenController;

class Session {
  public:
    Session() = default;

    // The session's local player profile; null until the player is known.
    const std::shared_ptr<Player>& ThePlayer() const { return thePlayer_; }
    void SetThePlayer(std::shared_ptr<Player> player) { thePlayer_ = std::move(player); }

    // The current game model; null until a game is loaded.
    const std::shared_ptr<Game>& TheGame() const { return theGame_; }
    void SetTheGame(std::shared_ptr<Game> game) { theGame_ = std::move(game); }

    // True once the game has finished starting; until then spends request no low-balance ads.
    bool gameInitialized = false;
    // The session's ad-placement controller; may be null.
    std::shared_ptr<PlayHavenController> playHavenController;

  private:
    std::shared_ptr<Player> thePlayer_;
    std::shared_ptr<Game> theGame_;
};

}  // namespace town
