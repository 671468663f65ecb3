// The recorded action "rh": a resident's fullness ended at once for premium currency.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "content/Cost.h"
#include "gamestate/actions/RushRecord.h"

namespace town {

class RushHungerAction : public RushRecord {
  public:
    static constexpr const char* TYPE = "rh";

    RushHungerAction(Identity target, CostPtr rushCost, uint64_t readyTime);

    // Reads "target", the cost, the times (default 0).
    static std::shared_ptr<RushHungerAction> FromDict(const DictPtr& data);
    // The envelope, then "rush_cost" and "ready_time".
    DictPtr ToDict() const override;
    // The resident drops its pending commands and timebar and is hungry at the ready time;
    // then the cost is paid.
    void Apply(Game& game, uint64_t utcNow) override;
    // The cost to "amount_spent"; the resident's "feed_ready_time" := the record time.
    void Confirm(const DictPtr& gameState) override;
};

}  // namespace town
