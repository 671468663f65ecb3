// The capability of being built and upgraded: costs, times, rewards and their saved form.
#pragma once

#include <cstdint>
#include <optional>

#include "content/Cost.h"
#include "content/RewardDefinition.h"
#include "world/simulation/entities/EntityDecorator.h"

namespace town {

class ErectableDecorator : public EntityDecorator {
  public:
    explicit ErectableDecorator(Entity& toDecorate) : EntityDecorator(toDecorate) {}

    // Required invariable properties.
    CostPtr BuildRushCost() const;                 // "build_rush_cost"
    uint64_t ErectionTime() const;                 // "time.build"
    float ErectionTimerDuration() const;           // "build_timer_duration"
    RewardDefinitionPtr CompletionReward() const;  // "completion_reward", may be null
    RewardDefinitionPtr UpgradeReward() const;     // "upgrade_reward", may be null
    // 0 without "time.upgrade"; else "time.upgrade" x (level + 1), or once with no level.
    uint64_t UpgradeTime() const;

    // Variable "buildCompleteTime".
    std::optional<uint64_t> ErectionCompleteTime() const;
    void SetErectionCompleteTime(std::optional<uint64_t> value);
    // Variable "raising_time": seconds of the raise animation left; 0 when absent.
    double RaisingTimeRemaining() const;
    void SetRaisingTimeRemaining(double value);
    // Variable "upgrade_level", 0 to 3; no value when never upgraded.
    std::optional<int32_t> UpgradeLevel() const;
    void SetUpgradeLevel(std::optional<int32_t> value);
    // Variable "upgrade_complete_time": when the running upgrade completes.
    std::optional<uint64_t> UpgradeCompleteTime() const;
    void SetUpgradeCompleteTime(std::optional<uint64_t> value);
    // Variable "upgrade_finish_time": when the last upgrade was finished by rushing.
    std::optional<uint64_t> UpgradeFinishTime() const;
    void SetUpgradeFinishTime(std::optional<uint64_t> value);

    bool IsErecting(uint64_t utcNow) const;
    bool IsUpgrading(uint64_t utcNow) const;
    // No level becomes 0 first; a level of at most 2 then goes up by one (so it stops at 3).
    void IncrementUpgradeLevel();
    // The level that rule gives after `level`; the saved game follows it without a live
    // building.
    static int32_t NextUpgradeLevel(std::optional<int32_t> level);

    // Writes saved "build_finish_time", "upgrade_finish_time" and "upgrade_level", null when
    // unset.
    void SerializeDecorator(const DictPtr& data) override;
    // Restores construction and upgrade times from a saved building entry; may add
    // "build_finish_time" or "upgrade_finish_time" = now to it.
    void DeserializeDecorator(const DictPtr& data) override;
};

}  // namespace town
