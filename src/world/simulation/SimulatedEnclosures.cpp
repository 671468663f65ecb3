// A world object's construction enclosures and its mark on the terrain.
#include "presentation/WorldCameraFacing.h"
#include "world/grid/EnclosureManager.h"
#include "world/grid/Fence.h"
#include "world/grid/Scaffolding.h"
#include "world/grid/Terrain.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/StructureDecorator.h"

namespace town {

// UpdateBoxes calls this after recomputing box, which keeps a standing scaffolding or fence
// aligned with a moved object; a null pointer means there is none.
void Simulated::UpdateEnclosureBoxes() {
    if (scaffolding) scaffolding->SetEnclosureBox(box);
    if (fence) fence->SetEnclosureBox(box);
}

// Works on box as it is now, so an obstacle has to be cleared before the object moves: SetPosition
// changes box but leaves the terrain alone.
void Simulated::SetFootprint(Simulation* simulation, bool enable) {
    if (!simulation || !HasEntity<StructureDecorator>()) return;
    if (!GetEntity<StructureDecorator>()->IsObstacle()) return;
    // Objects parked at negative coordinates never touch the terrain.
    if (box.xmin < 0.0f) return;
    if (simulation->Terrain()) simulation->Terrain()->SetOrClearObstacle(box, enable);
    // Follows the terrain change, so a path worked out after the reset meets the new obstacle
    // state.
    simulation->ResetAllAffectedPaths(box);
}

void Simulated::AddScaffolding(Simulation& simulation) {
    EnclosureManager* manager = simulation.enclosureManager;
    if (!manager) return;
    // A repeated call keeps the scaffolding already held and only repeats the check below.
    if (!scaffolding) scaffolding = manager->AddScaffolding(box, &WorldCameraFacing::Billboard);
    // One without pieces is dropped, and taken off the manager's list with it.
    if (!scaffolding->IsInitialized()) {
        manager->RemoveScaffolding(scaffolding);
        scaffolding = nullptr;
    }
}

void Simulated::RemoveScaffolding(Simulation& simulation) {
    if (!scaffolding) return;
    // The manager needs the pointer, so it is told before the pointer is dropped.
    if (simulation.enclosureManager) simulation.enclosureManager->RemoveScaffolding(scaffolding);
    scaffolding = nullptr;
}

void Simulated::AddFence(Simulation& simulation) {
    EnclosureManager* manager = simulation.enclosureManager;
    if (!manager) return;
    if (!fence) fence = manager->AddFence(box, &WorldCameraFacing::Billboard);
    // A fence that fails this check is given back at once, so AddFence can leave the object with
    // none.
    if (!fence->IsInitialized()) {
        manager->RemoveFence(fence);
        fence = nullptr;
    }
}

void Simulated::RemoveFence(Simulation& simulation) {
    if (!fence) return;
    if (simulation.enclosureManager) simulation.enclosureManager->RemoveFence(fence);
    fence = nullptr;
}

}  // namespace town
