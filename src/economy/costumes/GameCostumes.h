// The costume service answered by a game's costume manager.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "economy/costumes/CostumeService.h"

namespace town {

class Game;

// Every answer is worked out from the game's current costume manager, so a manager set or dropped
// later is noticed without making a new service.
class GameCostumes : public CostumeService {
  public:
    explicit GameCostumes(Game& game) : game_(game) {}

    bool DressInCostume(Simulated& resident, int32_t costumeDid) override;
    std::optional<CostumeFacts> FindCostume(int32_t did) const override;
    std::optional<std::string> CostumeName(int32_t did) const override;
    const CostumeManager* Costumes() const override;

  private:
    // Held by reference, so the game must outlive this service.
    Game& game_;
};

}  // namespace town
