// The recorded action "nb": a building placed in the town (bought or given as a reward).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "content/Cost.h"
#include "content/EntityType.h"
#include "gamestate/actions/PersistedSimulatedAction.h"
#include "platform/engine/Vector2.h"

namespace town {

// Targets the new building; the player causes it.
class NewBuildingAction : public PersistedSimulatedAction {
  public:
    static constexpr const char* TYPE = "nb";
    // The kind bit that marks a building placed as an annex.
    static constexpr uint32_t ANNEX_BIT = static_cast<uint32_t>(EntityType::ANNEX);

    // A null cost is an empty one.
    NewBuildingAction(Identity id, std::string blueprint, int32_t did, uint32_t extensions,
                      bool built, uint64_t buildCompleteTime, bool flip, float x, float y,
                      CostPtr cost);
    // From a placed world object: its blueprint, did and kind bits, not built, its construction
    // completion time (none is an InvalidOperationException), position and flip.
    NewBuildingAction(const Simulated& placed, CostPtr cost);

    // Every key is required; "x" and "y" read as whole numbers, "built" and "flip" must be
    // booleans.
    static std::shared_ptr<NewBuildingAction> FromDict(const DictPtr& data);
    // The envelope, then "x", "y", "flip", "blueprint", "did", "extensions",
    // "buildCompleteTime", "activatedTime" (null), "built", "cost", "product.ready" (null).
    DictPtr ToDict() const override;

    bool IsUserInitiated() const override { return true; }
    std::string TriggerTypeName() const override { return "NewBuildingAction"; }
    // Makes the entity (counted) with its initial crafting slots and completion time, pays the
    // cost and loads it into the world (wrapped as an annex for the ANNEX bit).
    void Apply(Game& game, uint64_t utcNow) override;
    // Appends the farm "buildings" entry and adds the cost to "amount_spent".
    void Confirm(const DictPtr& gameState) override;
    // The object keys, "notification_time" (the completion as a date) and "notification_label"
    // ("build:" + target).
    void AddMoreDataToTrigger(DictPtr& data) override;

    const platform::Vector2& Position() const { return position; }
    bool Flip() const { return flip; }
    int32_t Did() const { return dId; }
    uint32_t Extensions() const { return extensions; }
    uint64_t BuildCompleteTime() const { return buildCompleteTime; }
    const CostPtr& GetCost() const { return cost; }

  private:
    platform::Vector2 position;
    bool flip;
    std::string blueprint;
    int32_t dId;
    uint32_t extensions;
    uint64_t buildCompleteTime;
    bool built;
    CostPtr cost;
};

}  // namespace town
