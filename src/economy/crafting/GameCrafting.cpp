#include "economy/crafting/GameCrafting.h"

#include "economy/crafting/CraftingManager.h"
#include "gamestate/Game.h"

namespace town {

int32_t GameCrafting::InitialSlots(int32_t buildingDid) const {
    return game_.craftManager ? game_.craftManager->GetInitialSlots(buildingDid) : -1;
}

void GameCrafting::RushCraftInstance(const Identity& building, int32_t slot) {
    if (!game_.craftManager) return;
    if (CraftingInstancePtr craft = game_.craftManager->GetCraftingInstance(building, slot))
        craft->SetReadyTimeFromNow(0);
}

}  // namespace town
