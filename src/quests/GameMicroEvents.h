// The micro-event status service answered by a game's micro-event manager.
#pragma once

#include <cstdint>
#include <optional>

#include "quests/MicroEventStatusService.h"

namespace town {

class Game;

class GameMicroEvents : public MicroEventStatusService {
  public:
    explicit GameMicroEvents(Game& game) : game_(game) {}

    // None while the game has no micro-event manager.
    std::optional<MicroEventStatus> RunningMicroEvent(int32_t did) override;

  private:
    Game& game_;
};

}  // namespace town
