// The community event service answered by a game's community event manager.
#pragma once

#include <cstdint>

#include "economy/events/CommunityEventService.h"

namespace town {

class Game;

class GameCommunityEvents : public CommunityEventService {
  public:
    explicit GameCommunityEvents(Game& game) : game_(game) {}

    void QuestComplete(uint32_t questId) override;

  private:
    Game& game_;
};

}  // namespace town
