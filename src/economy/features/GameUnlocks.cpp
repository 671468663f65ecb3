/*
 * Each call is forwarded to one of three managers that the game holds, fetched anew every time, so
 * a manager that appears or goes away later is taken into account. When the manager is absent,
 * unlocks are dropped, features read as off, and buildings and costumes read as unlocked.
 */
#include "economy/features/GameUnlocks.h"

#include "economy/costumes/CostumeManager.h"
#include "economy/features/BuildingUnlockManager.h"
#include "economy/features/FeatureManager.h"
#include "gamestate/Game.h"

namespace town {

void GameUnlocks::UnlockBuilding(int32_t buildingDid) {
    if (game_.buildingUnlockManager) game_.buildingUnlockManager->UnlockBuilding(buildingDid);
}

void GameUnlocks::UnlockCostume(int32_t costumeDid) {
    if (game_.costumeManager) game_.costumeManager->UnlockCostume(costumeDid);
}

void GameUnlocks::UnlockFeature(std::string_view feature) {
    if (game_.featureManager) game_.featureManager->UnlockFeature(feature);
}

bool GameUnlocks::CheckFeature(std::string_view feature) const {
    return game_.featureManager && game_.featureManager->CheckFeature(feature);
}

bool GameUnlocks::IsBuildingUnlocked(int32_t buildingDid) const {
    // The null test comes first and settles the answer alone, so the manager is only called when
    // there is one.
    return !game_.buildingUnlockManager ||
           game_.buildingUnlockManager->CheckBuildingUnlock(buildingDid);
}

bool GameUnlocks::IsCostumeUnlocked(int32_t costumeDid) const {
    return !game_.costumeManager || game_.costumeManager->IsCostumeUnlocked(costumeDid);
}

void GameUnlocks::ActivateFeatureActions(std::string_view feature) {
    // The game is handed along because the feature manager keeps no reference to one.
    if (game_.featureManager) game_.featureManager->ActivateFeatureActions(game_, feature);
}

bool GameUnlocks::HasFeatureManager() const { return game_.featureManager != nullptr; }

}  // namespace town
