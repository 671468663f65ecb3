// The game's unlock service whose feature check a test replaces; left empty it is the game's.
#pragma once

#include <functional>
#include <string_view>

#include "economy/features/GameUnlocks.h"

namespace town::test {

class StubFeatures : public GameUnlocks {
  public:
    using GameUnlocks::GameUnlocks;

    std::function<bool(std::string_view feature)> check;

    bool CheckFeature(std::string_view feature) const override {
        return check ? check(feature) : GameUnlocks::CheckFeature(feature);
    }
};

}  // namespace town::test
