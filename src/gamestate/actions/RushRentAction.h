// The recorded action "rr": a rent period finished at once for premium currency.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "content/Cost.h"
#include "gamestate/actions/RushRecord.h"

namespace town {

class RushRentAction : public RushRecord {
  public:
    static constexpr const char* TYPE = "rr";

    RushRentAction(Identity target, CostPtr rushCost, uint64_t rentReadyTime);

    // Reads "target", the cost, the times (default 0).
    static std::shared_ptr<RushRentAction> FromDict(const DictPtr& data);
    // The envelope, then "cost" and "rent_ready_time".
    DictPtr ToDict() const override;
    // The building's pending and queued COMPLETE commands go; a rent building gets the ready
    // time and enters "produced", any other "active"; then the cost is paid.
    void Apply(Game& game, uint64_t utcNow) override;
    // The cost to "amount_spent"; the building's "rent_ready_time" := the ready time.
    void Confirm(const DictPtr& gameState) override;
};

}  // namespace town
