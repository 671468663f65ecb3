// The recorded action "rb": a construction finished at once for premium currency.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "content/Cost.h"
#include "gamestate/actions/RushRecord.h"

namespace town {

class RushBuildAction : public RushRecord {
  public:
    static constexpr const char* TYPE = "rb";

    RushBuildAction(Identity target, CostPtr rushCost, uint64_t readyTime);

    // Reads "target", the cost, the times (default 0).
    static std::shared_ptr<RushBuildAction> FromDict(const DictPtr& data);
    // The envelope, then "rush_cost" and "ready_time".
    DictPtr ToDict() const override;
    // The building leaves its construction: pending commands, timebar, scaffolding and fence go,
    // the completion time becomes the ready time, its worker is sent back and it stands
    // "inactive"; then what the player can afford of the cost is paid.
    void Apply(Game& game, uint64_t utcNow) override;
    // The cost to "amount_spent"; the building's "build_finish_time" := the ready time.
    void Confirm(const DictPtr& gameState) override;
};

}  // namespace town
