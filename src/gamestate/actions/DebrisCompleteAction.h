// The recorded action "dc": a cleared debris collected and removed, with its reward.
#pragma once

#include <memory>
#include <string>

#include "content/Reward.h"
#include "gamestate/actions/PersistedSimulatedAction.h"

namespace town {

class DebrisCompleteAction : public PersistedSimulatedAction {
  public:
    static constexpr const char* TYPE = "dc";

    // A null reward when the collection dropped nothing.
    DebrisCompleteAction(Identity target, RewardPtr reward);

    // "target", "reward" and the drop data (required).
    static std::shared_ptr<DebrisCompleteAction> FromDict(const DictPtr& data);
    // The envelope, "reward", the drop data.
    DictPtr ToDict() const override;

    bool IsUserInitiated() const override { return true; }
    std::string TriggerTypeName() const override { return "DebrisCompleteAction"; }
    // The debris leaves the terrain, the world and the entity registry; the reward goes to the
    // live game and the pickup is registered.
    void Apply(Game& game, uint64_t utcNow) override;
    // The saved debris entry goes; the reward and the pickup are saved. A debris missing from
    // the saved game (or any failure) is logged and changes nothing.
    void Confirm(const DictPtr& gameState) override;

    const RewardPtr& GetReward() const { return reward; }

  private:
    RewardPtr reward;
};

}  // namespace town
