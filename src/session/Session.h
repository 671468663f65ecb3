// The running game session: what the foundation reads of it so far.
#pragma once

#include <memory>
#include <utility>

namespace town {

class Player;

class Session {
  public:
    Session() = default;

    // The session's local player profile; null until the player is known.
    const std::shared_ptr<Player>& ThePlayer() const { return thePlayer_; }
    void SetThePlayer(std::shared_ptr<Player> player) { thePlayer_ = std::move(player); }

  private:
    std::shared_ptr<Player> thePlayer_;
};

}  // namespace town
