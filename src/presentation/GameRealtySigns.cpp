/*
 * Passes sign updates on to the terrain, doing nothing without one and handing over a null display
 * manager when there are no entities.
 */
#include "presentation/GameRealtySigns.h"

#include "content/EntityManager.h"
#include "gamestate/Game.h"
#include "presentation/KXCamera.h"
#include "world/grid/Terrain.h"

namespace town {

void GameRealtySigns::UpdateRealtySigns() {
    if (!game_.terrain) return;
    game_.terrain->UpdateRealtySigns(
        game_.entities ? game_.entities->GetDisplayControllerManager() : nullptr,
        &KXCamera::BillboardDefinition, game_);
}

}  // namespace town
