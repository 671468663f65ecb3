// The unlock service answered by a game's building unlock, costume and feature managers.
#pragma once

#include <cstdint>
#include <string_view>

#include "economy/features/UnlockService.h"

namespace town {

class Game;

// Binds the unlock service to one game. It stores no unlock state of its own, so two instances
// over the same game give the same answers.
class GameUnlocks : public UnlockService {
  public:
    explicit GameUnlocks(Game& game) : game_(game) {}

    void UnlockBuilding(int32_t buildingDid) override;
    void UnlockCostume(int32_t costumeDid) override;
    void UnlockFeature(std::string_view feature) override;
    bool CheckFeature(std::string_view feature) const override;
    bool IsBuildingUnlocked(int32_t buildingDid) const override;
    bool IsCostumeUnlocked(int32_t costumeDid) const override;
    void ActivateFeatureActions(std::string_view feature) override;
    bool HasFeatureManager() const override;

  private:
    // Not owned: the game must outlive this object, since every call goes through the reference.
    Game& game_;
};

}  // namespace town
