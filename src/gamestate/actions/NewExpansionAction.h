// The recorded action "ne": an expansion slot bought, with its price and what stands on it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "content/Cost.h"
#include "gamestate/actions/PersistedTriggerableAction.h"
#include "world/grid/TerrainSlotObject.h"

namespace town {

// Concerns no world object (its target is the null identity); the player causes it.
class NewExpansionAction : public PersistedTriggerableAction {
  public:
    static constexpr const char* TYPE = "ne";

    // A null cost is an empty one (the land grants pay nothing).
    NewExpansionAction(int32_t did, CostPtr cost, std::vector<TerrainSlotObject> debris,
                       std::vector<TerrainSlotObject> landmarks);

    // Reads "did", "cost", "debris" and "landmarks"; every key is required.
    static std::shared_ptr<NewExpansionAction> FromDict(const DictPtr& data);
    // The envelope, then "did", "cost" (an amount object), "debris" and "landmarks" (slot-object
    // records).
    DictPtr ToDict() const override;

    bool IsUserInitiated() const override { return true; }
    // Pays the cost; each landmark, then each debris object, that stands in the world is sent
    // PURCHASE (landmarks from the null identity, debris from itself), one that does not is made
    // under its recorded label; the slot is marked bought and the signs refreshed.
    void Apply(Game& game, uint64_t utcNow) override;
    // Appends did to farm "expansions", each landmark to farm "landmarks" and each debris to
    // farm "debris" (lists made when absent), adds the cost to the saved "amount_spent", then
    // the base confirmation. Every slot object must carry an identity: one without is a
    // NullReferenceException before anything is written.
    void Confirm(const DictPtr& gameState) override;
    // "NewExpansionAction" with "expansion_id" = did.
    TriggerPtr CreateTrigger(const DictPtr& data) override;

    int32_t Did() const { return did; }
    const CostPtr& GetCost() const { return cost; }
    const std::vector<TerrainSlotObject>& Debris() const { return debris; }
    const std::vector<TerrainSlotObject>& Landmarks() const { return landmarks; }

  private:
    int32_t did;
    CostPtr cost;
    std::vector<TerrainSlotObject> debris;
    std::vector<TerrainSlotObject> landmarks;
};

}  // namespace town
