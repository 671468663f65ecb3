// Unlocks a building, a costume or a feature and tells what is unlocked and whether a feature
// is on: the records, the quest manager and the world behaviours ask, the economy's unlock,
// costume and feature managers answer.
#pragma once

#include <cstdint>
#include <string_view>

namespace town {

// Service: a game's services.unlocks (the game a record applies to, the quest manager's game, a
// world's Simulation::services). Without the service nothing is unlocked and no feature is on.
class UnlockService {
  public:
    virtual ~UnlockService() = default;

    // Each does nothing while the game has no manager of that kind.
    virtual void UnlockBuilding(int32_t buildingDid) = 0;
    virtual void UnlockCostume(int32_t costumeDid) = 0;
    virtual void UnlockFeature(std::string_view feature) = 0;

    // Whether the feature is on; false while the game has no feature manager.
    virtual bool CheckFeature(std::string_view feature) const = 0;
    // True while the game has no manager of that kind.
    virtual bool IsBuildingUnlocked(int32_t buildingDid) const = 0;
    virtual bool IsCostumeUnlocked(int32_t costumeDid) const = 0;
    // Runs the unlock guidance of a feature just unlocked; nothing without a feature manager.
    virtual void ActivateFeatureActions(std::string_view feature) = 0;
    // Whether the game has a feature manager to ask; the terrain offers every slot without one.
    virtual bool HasFeatureManager() const = 0;
};

}  // namespace town
