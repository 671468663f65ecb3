// The pickup-trigger service answered by the item-drop managers.
#pragma once

#include "economy/rewards/PickupTriggerService.h"

namespace town {

class Game;

class GamePickupTriggers : public PickupTriggerService {
  public:
    explicit GamePickupTriggers(Game& game) : game_(game) {}

    void AddPickupTrigger(ItemDropManager& drops, const DictPtr& trigger) override;
    void RemovePickupTrigger(const Identity& dropId) override;

  private:
    Game& game_;
};

}  // namespace town
