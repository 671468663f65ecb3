// The recorded action "rd": a debris clearing finished at once for premium currency.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "content/Cost.h"
#include "gamestate/actions/RushRecord.h"

namespace town {

class RushDebrisAction : public RushRecord {
  public:
    static constexpr const char* TYPE = "rd";

    RushDebrisAction(Identity target, CostPtr rushCost, uint64_t readyTime);

    // Reads "target", the cost, the times (default 0).
    static std::shared_ptr<RushDebrisAction> FromDict(const DictPtr& data);
    // The envelope, then "clear_rush_cost" and "ready_time".
    DictPtr ToDict() const override;
    // The debris drops its pending commands and timebar, gets the clearing completion time and
    // is set to "deleting" without entering it; then the cost is paid.
    void Apply(Game& game, uint64_t utcNow) override;
    // The cost to "amount_spent"; the debris' "clear_complete_time" := the ready time.
    void Confirm(const DictPtr& gameState) override;
};

}  // namespace town
