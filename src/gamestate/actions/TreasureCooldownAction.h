// The recorded action "tt": a treasure spawner scheduled its next treasure.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "gamestate/actions/PersistedTriggerableAction.h"

namespace town {

// Concerns no world object and raises no trigger.
class TreasureCooldownAction : public PersistedTriggerableAction {
  public:
    static constexpr const char* TYPE = "tt";

    TreasureCooldownAction(uint64_t nextTreasureTime, std::string persistName);

    // "time" is required; without "persistName" the spawner is "time_to_spawn".
    static std::shared_ptr<TreasureCooldownAction> FromDict(const DictPtr& data);
    DictPtr ToDict() const override;

    bool IsUserInitiated() const override { return false; }
    // The spawner of the name restarts from the time; a name no spawner has (the content
    // changed) is logged and skipped.
    void Apply(Game& game, uint64_t utcNow) override;
    // farm "treasure_state"[name] := time, the dictionary made when absent.
    void Confirm(const DictPtr& gameState) override;

    uint64_t NextTreasureTime() const { return nextTreasureTime; }
    const std::string& PersistName() const { return persistName; }

  private:
    uint64_t nextTreasureTime;
    std::string persistName;
};

}  // namespace town
