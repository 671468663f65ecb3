// The running-game service answered by the session driver and the sessions' games.
#pragma once

#include "gamestate/RunningGameService.h"

namespace town {

class DriverGames : public RunningGameService {
  public:
    Game* RunningGame() const override;
    Game* GameOf(Session& session) const override;
    Simulation* WorldOf(Session& session) const override;
    bool InFriendsGame(Session& session) const override;
};

}  // namespace town
