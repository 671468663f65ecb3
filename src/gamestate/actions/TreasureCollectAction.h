// The recorded action "tc": a treasure claimed, its reward paid and the chest removed.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "content/Reward.h"
#include "gamestate/actions/PersistedSimulatedAction.h"

namespace town {

// Its pickup trigger has the type of the spawn record, "TreasureSpawnAction".
class TreasureCollectAction : public PersistedSimulatedAction {
  public:
    static constexpr const char* TYPE = "tc";

    TreasureCollectAction(Identity target, RewardPtr reward, std::string persistName,
                          std::optional<uint64_t> nextTreasureTime);

    // "target", "reward" and the world-object fields are required; without "persist_name"
    // the spawner is "time_to_spawn" with no next time.
    static std::shared_ptr<TreasureCollectAction> FromDict(const DictPtr& data);
    DictPtr ToDict() const override;

    bool IsUserInitiated() const override { return true; }
    std::string TriggerTypeName() const override { return "TreasureCollectAction"; }
    // The chest in the world: its spawner told, the chest gone from the terrain, the world
    // and the registry, the reward given and the pickup registered.
    void Apply(Game& game, uint64_t utcNow) override;
    // The spawner's next time (when "treasure_state" exists), the first saved chest with the
    // label removed, the reward and the pending pickup saved.
    void Confirm(const DictPtr& gameState) override;

    const RewardPtr& GetReward() const { return reward; }
    const std::string& PersistName() const { return persistName; }
    const std::optional<uint64_t>& NextTreasureTime() const { return nextTreasureTime; }

  private:
    RewardPtr reward;
    std::string persistName;
    std::optional<uint64_t> nextTreasureTime;
};

}  // namespace town
