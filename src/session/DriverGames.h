// The running-game service answered by the session's game.
#pragma once

#include "gamestate/RunningGameService.h"

namespace town {

class DriverGames : public RunningGameService {
  public:
    Simulation* WorldOf(Session& session) const override;
};

}  // namespace town
