// The land service answered by a game's world, entity manager, border and game state.
#pragma once

#include "world/grid/LandService.h"

namespace town {

class Game;

class GameLand : public LandService {
  public:
    explicit GameLand(Game& game) : game_(game) {}

    bool ExpansionAllowed(int32_t slotId) const override;
    DisplayControllerManager* DisplayControllers() const override;
    Border* TownBorder() const override;
    void SendPurchase(const Identity& object) override;
    void RecordExpansion(int32_t slotId, const std::shared_ptr<Cost>& cost,
                         const std::vector<TerrainSlotObject>& debris,
                         const std::vector<TerrainSlotObject>& landmarks) override;
    void ClearSlotObject(const Identity& object) override;

  private:
    Game& game_;
};

}  // namespace town
