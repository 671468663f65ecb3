// The recorded action "pd": an item drop picked up.
#pragma once

#include <memory>

#include "gamestate/actions/PersistedSimulatedAction.h"

namespace town {

// Recorded by the item drop manager, which routes the drop's stored pickup trigger instead of
// one of its own; the player causes it.
class PickupDropAction : public PersistedSimulatedAction {
  public:
    static constexpr const char* TYPE = "pd";

    PickupDropAction(Identity object, Identity drop);

    // "target" and "dropID" are required.
    static std::shared_ptr<PickupDropAction> FromDict(const DictPtr& data);
    // The envelope, then "dropID".
    DictPtr ToDict() const override;

    bool IsUserInitiated() const override { return true; }
    std::string TriggerTypeName() const override { return "PickupDropAction"; }
    // The item drop manager forgets the drop's pickup trigger.
    void Apply(Game& game, uint64_t utcNow) override;
    // Removes every farm "drop_pickups" entry of the drop.
    void Confirm(const DictPtr& gameState) override;

    const Identity& Drop() const { return *dropID; }
};

}  // namespace town
