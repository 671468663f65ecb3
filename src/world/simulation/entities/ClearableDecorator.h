// The capability of being cleared over time: costs, times, the reward and the completion time.
#pragma once

#include <cstdint>
#include <optional>

#include "content/Cost.h"
#include "content/RewardDefinition.h"
#include "world/simulation/entities/EntityDecorator.h"

namespace town {

class ClearableDecorator : public EntityDecorator {
  public:
    explicit ClearableDecorator(Entity& toDecorate) : EntityDecorator(toDecorate) {}

    // Required invariable properties.
    uint64_t ClearTime() const;                  // "time.clear"
    float ClearTimerDuration() const;            // "timer_duration"
    CostPtr ClearCost() const;                   // "cost"
    CostPtr ClearingRushCost() const;            // "clear_rush_cost"
    RewardDefinitionPtr ClearingReward() const;  // "clearing_reward"

    // Variable "clearCompleteTime".
    std::optional<uint64_t> ClearCompleteTime() const;
    void SetClearCompleteTime(std::optional<uint64_t> value);

    // "clearCompleteTime" is present and either null or not 0.
    bool HasStartedClearing() const;
    bool IsClearing(uint64_t utcNow) const;
    // Completion time minus now; 0 once it has passed (an animation or a countdown shown from
    // it must not start from a wrapped-round time) and 0 without a completion time.
    uint64_t ClearTimeRemaining() const;
    // Completion time minus utcNow, wrapping when past (so a past-due timer fires at the next
    // step); no completion time is an InvalidOperationException.
    uint64_t RemainingTime(uint64_t utcNow) const;
};

}  // namespace town
