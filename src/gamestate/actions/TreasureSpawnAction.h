// The recorded action "ts": a spawner placed a buried treasure in the town.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "gamestate/actions/PersistedSimulatedAction.h"
#include "platform/engine/Vector2.h"

namespace town {

class TreasureSpawnAction : public PersistedSimulatedAction {
  public:
    static constexpr const char* TYPE = "ts";

    TreasureSpawnAction(Identity target, int32_t did, uint32_t extensions,
                        platform::Vector2 position, std::string persistName,
                        std::optional<uint64_t> nextTreasureTime);
    // The placed chest (its identity, did, type bits and position) and its spawner's name and
    // next treasure time.
    TreasureSpawnAction(const Simulated& chest, std::string persistName,
                        std::optional<uint64_t> nextTreasureTime);

    // "target", "extensions", "did", "x", "y" are required; without "persist_name" the
    // spawner is "time_to_spawn" with no next time.
    static std::shared_ptr<TreasureSpawnAction> FromDict(const DictPtr& data);
    DictPtr ToDict() const override;

    bool IsUserInitiated() const override { return false; }
    std::string TriggerTypeName() const override { return "TreasureSpawnAction"; }
    // The chest made again, linked to its spawner, which is told; put into the world "buried".
    void Apply(Game& game, uint64_t utcNow) override;
    // The spawner's next time (when "treasure_state" exists) and a farm "treasure" entry.
    void Confirm(const DictPtr& gameState) override;

    int32_t Did() const { return did; }
    const platform::Vector2& Position() const { return position; }
    const std::string& PersistName() const { return persistName; }
    const std::optional<uint64_t>& NextTreasureTime() const { return nextTreasureTime; }

  private:
    int32_t did;
    uint32_t extensions;
    platform::Vector2 position;
    std::string persistName;
    std::optional<uint64_t> nextTreasureTime;
};

}  // namespace town
