// The game's paytable service whose bonus spin pays what the test makes; the paytables
// themselves stay the game's.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "economy/paytables/GamePaytables.h"

namespace town::test {

class FixedBonusSpin : public GamePaytables {
  public:
    using Spin = std::function<std::shared_ptr<Reward>()>;

    FixedBonusSpin(Game& game, Spin spin) : GamePaytables(game), spin_(std::move(spin)) {}

    std::shared_ptr<Reward> SpinBonusPaytables(Simulation&, const ResidentEntity&,
                                               int32_t) override {
        return spin_();
    }

  private:
    Spin spin_;
};

}  // namespace town::test
