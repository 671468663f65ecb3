// The paytable service answered by a game's paytable manager.
#pragma once

#include <cstdint>
#include <memory>

#include "economy/paytables/PaytableService.h"

namespace town {

class Game;

// Binds the paytable service to one game. It caches no tables: joined ones are built anew for each
// BonusPaytables call and belong to whoever holds the returned array.
class GamePaytables : public PaytableService {
  public:
    explicit GamePaytables(Game& game) : game_(game) {}

    std::shared_ptr<PaytableArray> BonusPaytables(const ListPtr& ids, bool join) const override;
    bool PaytablesPay(const PaytableArray& paytables, int32_t wager) const override;
    std::shared_ptr<Reward> SpinBonusPaytables(Simulation& simulation,
                                               const ResidentEntity& resident,
                                               int32_t fedId) override;

  private:
    // Not owned; the game has to outlive this service.
    Game& game_;
};

}  // namespace town
