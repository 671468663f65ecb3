// The recorded action "np": the tiles of one paving session laid or lifted, and its cost.
#pragma once

#include <memory>
#include <vector>

#include "content/Cost.h"
#include "gamestate/actions/PersistedTriggerableAction.h"
#include "world/grid/GridPosition.h"

namespace town {

class PaveAction : public PersistedTriggerableAction {
  public:
    static constexpr const char* TYPE = "np";

    // One tile of the session, in paving order.
    class PaveElement {
      public:
        explicit PaveElement(GridPosition position) : position(position) {}
        GridPosition position;
    };

    // The target is a new identity of the paving session.
    PaveAction(Identity target, std::vector<PaveElement> path, CostPtr cost);

    // "target", "path" ({"col", "row"} each) and "cost" are required.
    static std::shared_ptr<PaveAction> FromDict(const DictPtr& data);
    DictPtr ToDict() const override;

    bool IsUserInitiated() const override { return true; }
    // Toggles each tile's path in order, spends the cost, then the base replay.
    void Apply(Game& game, uint64_t utcNow) override;
    // Rebuilds farm "pavement" as the stored tiles not in the path followed by the path's tiles
    // not stored, and adds the cost to the amounts spent. The matched tiles leave the record's
    // path, so a record is confirmed once.
    void Confirm(const DictPtr& gameState) override;
    // "PaveAction" with {"pave_type": 1} and no target.
    TriggerPtr CreateTrigger(const DictPtr& data) override;

    const std::vector<PaveElement>& Path() const { return path; }

  private:
    std::vector<PaveElement> path;
    CostPtr cost;
};

}  // namespace town
