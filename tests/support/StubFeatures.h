// The game's unlock service whose feature check and unlock a test replaces; left empty they
// are the game's.
#pragma once

#include <functional>
#include <string_view>

#include "economy/features/GameUnlocks.h"

namespace town::test {

class StubFeatures : public GameUnlocks {
  public:
    using GameUnlocks::GameUnlocks;

    std::function<bool(std::string_view feature)> check;
    std::function<void(std::string_view feature)> unlock;

    bool CheckFeature(std::string_view feature) const override {
        return check ? check(feature) : GameUnlocks::CheckFeature(feature);
    }
    void UnlockFeature(std::string_view feature) override {
        if (unlock)
            unlock(feature);
        else
            GameUnlocks::UnlockFeature(feature);
    }
};

}  // namespace town::test
