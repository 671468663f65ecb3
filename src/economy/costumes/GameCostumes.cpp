#include "economy/costumes/GameCostumes.h"

#include "economy/costumes/CostumeManager.h"
#include "gamestate/Game.h"

namespace town {

const CostumeManager* GameCostumes::Costumes() const { return game_.costumeManager.get(); }

}  // namespace town
