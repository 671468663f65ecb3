// The recorded action "ub": buildings unlocked for purchase.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gamestate/actions/PersistedTriggerableAction.h"

namespace town {

// Concerns no world object; progress, not the player, causes it.
class BuildingUnlocksAction : public PersistedTriggerableAction {
  public:
    static constexpr const char* TYPE = "ub";

    explicit BuildingUnlocksAction(std::vector<int32_t> buildings);

    // "building_unlocks" (a list of numbers) is required.
    static std::shared_ptr<BuildingUnlocksAction> FromDict(const DictPtr& data);
    DictPtr ToDict() const override;

    bool IsUserInitiated() const override { return false; }
    // Each did unlocked in the live manager, in order.
    void Apply(Game& game, uint64_t utcNow) override;
    // Appends to farm "building_unlocks" each did it does not hold yet.
    void Confirm(const DictPtr& gameState) override;
    // "BuildingUnlocksAction" with no data.
    TriggerPtr CreateTrigger(const DictPtr& data) override;

    const std::vector<int32_t>& Buildings() const { return buildings; }

  private:
    std::vector<int32_t> buildings;
};

}  // namespace town
