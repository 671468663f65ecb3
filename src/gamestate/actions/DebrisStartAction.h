// The recorded action "ds": the player paid to start clearing a debris.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "content/Cost.h"
#include "gamestate/actions/PersistedSimulatedAction.h"

namespace town {

class DebrisStartAction : public PersistedSimulatedAction {
  public:
    static constexpr const char* TYPE = "ds";

    DebrisStartAction(Identity target, uint64_t completionTime, CostPtr cost);

    // "target", "completion_time" (default 0) and "cost".
    static std::shared_ptr<DebrisStartAction> FromDict(const DictPtr& data);
    // The envelope, "completion_time", "cost".
    DictPtr ToDict() const override;

    bool IsUserInitiated() const override { return true; }
    std::string TriggerTypeName() const override { return "DebrisStartAction"; }
    // The debris in the world pays the cost, enters "clearing" and then takes the recorded
    // completion time, so later entries into the clearing state follow it.
    void Apply(Game& game, uint64_t utcNow) override;
    // The saved debris' "clear_complete_time" and the spent cost; a debris missing from the
    // saved game (or any failure) is logged and changes nothing.
    void Confirm(const DictPtr& gameState) override;

    uint64_t CompletionTime() const { return completionTime; }
    const CostPtr& GetCost() const { return cost; }

  private:
    uint64_t completionTime;
    CostPtr cost;
};

}  // namespace town
