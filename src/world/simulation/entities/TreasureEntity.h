// The kind decorator of treasure: uncovered over time, then claimed.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "content/RewardDefinition.h"
#include "world/simulation/entities/EntityDecorator.h"
#include "world/simulation/entities/PropertyBag.h"

namespace town {

class TreasureSpawner;

class TreasureEntity : public EntityDecorator {
  public:
    explicit TreasureEntity(Entity& toDecorate) : EntityDecorator(toDecorate) {}

    EntityType Type() const override { return EntityType::TREASURE; }

    // Required invariable properties.
    uint64_t ClearTime() const;                  // "time.clear"
    float ClearTimerDuration() const;            // "timer_duration"
    bool Quickclear() const;                     // "quick_clear"
    RewardDefinitionPtr ClearingReward() const;  // "clearing_reward"

    // Variable "clearCompleteTime": when uncovering completes.
    std::optional<uint64_t> ClearCompleteTime() const;
    void SetClearCompleteTime(std::optional<uint64_t> value);

    // Variable "treasure_timing": the spawner that placed this treasure; null when absent.
    // Templates so that only callers need the spawner's definition.
    template <class Spawner = TreasureSpawner>
    std::shared_ptr<Spawner> TreasureTiming() const {
        if (!Variable().ContainsKey("treasure_timing")) return nullptr;
        return PropertyBag::GetObject<Spawner>(Variable(), "treasure_timing");
    }
    template <class Spawner = TreasureSpawner>
    void SetTreasureTiming(std::shared_ptr<Spawner> value) {
        Variable().SetItem("treasure_timing", Value::FromObject(std::move(value)));
    }

    // Variable "raising_time": seconds of the raise animation still to run; 0 when absent.
    float RaisingTimeRemaining() const;
    void SetRaisingTimeRemaining(float value);

    // The rules of ClearableDecorator over the same "clearCompleteTime".
    bool HasStartedClearing() const;
    bool IsClearing(uint64_t utcNow) const;
    uint64_t ClearTimeRemaining() const;

  protected:
    // Adds structure.
    void OnRegistered() override;
};

}  // namespace town
