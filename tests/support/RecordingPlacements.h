// The game's placement service that records each placement requested before requesting it.
#pragma once

#include <string>
#include <vector>

#include "gamestate/GamePlacements.h"

namespace town::test {

class RecordingPlacements : public GamePlacements {
  public:
    RecordingPlacements(Game& game, std::vector<std::string>& requested)
        : GamePlacements(game), requested_(requested) {}

    void RequestPlacement(const std::string& placement) override {
        requested_.push_back(placement);
        GamePlacements::RequestPlacement(placement);
    }

  private:
    std::vector<std::string>& requested_;
};

}  // namespace town::test
