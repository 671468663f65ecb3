// The recorded action "cap": the reward cap's counts and the end of its period.
#pragma once

#include <cstdint>
#include <memory>

#include "gamestate/actions/PersistedTriggerableAction.h"

namespace town {

// Recorded (never submitted), so it raises no trigger; not caused by the player.
class RewardCapAction : public PersistedTriggerableAction {
  public:
    static constexpr const char* TYPE = "cap";

    RewardCapAction(int32_t jelly, int32_t recipes, uint64_t expiration);

    // "jelly_count", "recipe_count" and "expiration" are required.
    static std::shared_ptr<RewardCapAction> FromDict(const DictPtr& data);
    // The envelope, then "recipe_count", "jelly_count", "expiration".
    DictPtr ToDict() const override;

    bool IsUserInitiated() const override { return false; }
    // Resets the game's reward cap to the record's counts and expiration.
    void Apply(Game& game, uint64_t utcNow) override;
    // Replaces farm "caps" with the record's three keys.
    void Confirm(const DictPtr& gameState) override;

    int32_t Jelly() const { return jelly; }
    int32_t Recipes() const { return recipes; }
    uint64_t Expiration() const { return expiration; }

  private:
    // The three keys in their saved order.
    DictPtr Counts() const;

    int32_t recipes;
    int32_t jelly;
    uint64_t expiration;
};

}  // namespace town
