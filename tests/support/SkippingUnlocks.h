// The game's unlock service with one kind of unlock doing nothing and nothing of that kind
// unlocked, as a town whose manager of that kind never answers.
#pragma once

#include <cstdint>

#include "economy/features/GameUnlocks.h"

namespace town::test {

class SkippingUnlocks : public GameUnlocks {
  public:
    enum class Kind { Building, Costume };

    SkippingUnlocks(Game& game, Kind skipped) : GameUnlocks(game), skipped_(skipped) {}

    void UnlockBuilding(int32_t buildingDid) override {
        if (skipped_ != Kind::Building) GameUnlocks::UnlockBuilding(buildingDid);
    }
    void UnlockCostume(int32_t costumeDid) override {
        if (skipped_ != Kind::Costume) GameUnlocks::UnlockCostume(costumeDid);
    }
    bool IsBuildingUnlocked(int32_t buildingDid) const override {
        return skipped_ != Kind::Building && GameUnlocks::IsBuildingUnlocked(buildingDid);
    }
    bool IsCostumeUnlocked(int32_t costumeDid) const override {
        return skipped_ != Kind::Costume && GameUnlocks::IsCostumeUnlocked(costumeDid);
    }

  private:
    Kind skipped_;
};

}  // namespace town::test
