#include "economy/costumes/GameCostumes.h"

#include "economy/costumes/CostumeManager.h"
#include "gamestate/Game.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

bool GameCostumes::DressInCostume(Simulated& resident, int32_t costumeDid) {
    if (!game_.costumeManager) return false;
    const CostumeManager::CostumePtr costume = game_.costumeManager->GetCostume(costumeDid);
    if (!costume) return false;
    resident.GetEntity<ResidentEntity>()->SetCostumeDID(costumeDid);
    resident.SetCostume(costume.get());
    return true;
}

}  // namespace town
