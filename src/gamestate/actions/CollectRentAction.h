// The recorded action "cr": a building's rent collected, with the next rent ready time.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "content/Reward.h"
#include "gamestate/actions/PersistedSimulatedAction.h"

namespace town {

// Targets the building; the player causes it. Its pickup trigger is "RentPickup".
class CollectRentAction : public PersistedSimulatedAction {
  public:
    static constexpr const char* TYPE = "cr";
    static constexpr const char* PICKUP_TRIGGERTYPE = "RentPickup";
    // An unset ready time or period.
    static constexpr uint64_t INVALID_ULONG = std::numeric_limits<uint64_t>::max();

    // The ready time is stamped from the envelope: its time + the building's rent period.
    CollectRentAction(const Simulated& building, RewardPtr reward);
    CollectRentAction(const Simulated& building, RewardPtr reward, uint64_t rentReadyTime);
    // The reader's form.
    CollectRentAction(Identity target, RewardPtr reward, uint64_t rentReadyTime);

    // "reward", "rentReadyTime" (default 0) and the drop data (required).
    static std::shared_ptr<CollectRentAction> FromDict(const DictPtr& data);
    // The envelope, "reward", "rentReadyTime", the drop data.
    DictPtr ToDict() const override;
    // The envelope; an unset ready time with a known period becomes its time + the period.
    using PersistedSimulatedAction::AddEnvelope;
    void AddEnvelope(uint64_t time, std::optional<std::string> tag) override;

    bool IsUserInitiated() const override { return true; }
    std::string TriggerTypeName() const override { return "CollectRentAction"; }
    // The object keys and the reward's trigger data.
    void AddMoreDataToTrigger(DictPtr& data) override;
    // A rent building starts its next period at the record time ("producing", or "produced"
    // when that is already past); the reward goes to the live game and the pickup is
    // registered.
    void Apply(Game& game, uint64_t utcNow) override;
    // The building's "rent_ready_time" := the ready time; the reward and the pickup are saved.
    void Confirm(const DictPtr& gameState) override;

    const RewardPtr& GetReward() const { return reward; }
    uint64_t RentReadyTime() const { return rentReadyTime; }
    uint64_t RentPeriod() const { return rentPeriod; }

  private:
    RewardPtr reward;
    uint64_t rentReadyTime = INVALID_ULONG;
    uint64_t rentPeriod = INVALID_ULONG;
};

}  // namespace town
