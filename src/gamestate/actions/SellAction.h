// The recorded action "s": a building sold.
#pragma once

#include <memory>
#include <string>

#include "content/Cost.h"
#include "gamestate/actions/PersistedSimulatedAction.h"

namespace town {

// Targets the building, which the selling mode has already taken out of the world; the player
// causes it.
class SellAction : public PersistedSimulatedAction {
  public:
    static constexpr const char* TYPE = "s";

    // A null sale value is an empty one.
    SellAction(Identity id, CostPtr saleValue);
    SellAction(const Simulated& building, CostPtr saleValue);

    // "target" and "cost" are required.
    static std::shared_ptr<SellAction> FromDict(const DictPtr& data);
    // The envelope, then "cost".
    DictPtr ToDict() const override;

    bool IsUserInitiated() const override { return true; }
    std::string TriggerTypeName() const override { return "SellAction"; }
    // Replayed onto a world loaded from a save made before the sale: the building, its
    // residents and its obstacle flags leave the world (walkers re-route) and the sale value is
    // credited. Nothing when the building is not in the world.
    void Apply(Game& game, uint64_t utcNow) override;
    // Removes the building's residents and entry from the saved game and adds the sale value to
    // the saved amounts earned (an unknown resource is logged and skipped).
    void Confirm(const DictPtr& gameState) override;

    const CostPtr& GetCost() const { return cost; }

  private:
    CostPtr cost;
};

}  // namespace town
