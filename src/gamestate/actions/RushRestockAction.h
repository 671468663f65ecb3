// The recorded action "rrs": a vendor restocked at once for premium currency.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "content/Cost.h"
#include "gamestate/actions/RushRecord.h"

namespace town {

class RushRestockAction : public RushRecord {
  public:
    static constexpr const char* TYPE = "rrs";

    RushRestockAction(Identity target, CostPtr rushCost);

    // Reads "target", the cost, the times (default 0).
    static std::shared_ptr<RushRestockAction> FromDict(const DictPtr& data);
    // The envelope, then "rush_cost".
    DictPtr ToDict() const override;
    // Carries no ready time: the envelope stamps nothing.
    using RushRecord::AddEnvelope;
    void AddEnvelope(uint64_t time, std::optional<std::string> tag) override;
    // A vendor restocks at the record time; then the cost is paid.
    void Apply(Game& game, uint64_t utcNow) override;
    // The cost to "amount_spent"; the building's "general_restock" := the record time.
    void Confirm(const DictPtr& gameState) override;
};

}  // namespace town
