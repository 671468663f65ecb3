/*
 * Sets the reward cap's two counts and its expiration, in the running game through the reward cap
 * service and in the saved game state under the farm. Counts builds the three keys for both ToDict
 * and Confirm, so the record and the saved farm use the same names and order. The action has no
 * target and passes a null identity to its base.
 */
#include "gamestate/actions/RewardCapAction.h"

#include "foundation/MVUtils.h"
#include "gamestate/Game.h"

namespace town {

namespace {

// The record's keys, which are also those of farm "caps".
constexpr const char* kCapsKey = "caps";
constexpr const char* kRecipeCount = "recipe_count";
constexpr const char* kJellyCount = "jelly_count";
constexpr const char* kExpiration = "expiration";

}  // namespace

// Jelly comes before recipes here, the reverse of the member and key order. Both are int32_t, so
// swapped arguments would compile: (2, 1, 500) means "jelly_count" 2, "recipe_count" 1 and
// "expiration" 500.
RewardCapAction::RewardCapAction(int32_t jelly, int32_t recipes, uint64_t expiration)
    : PersistedTriggerableAction(TYPE, Identity::Null()),
      recipes(recipes),
      jelly(jelly),
      expiration(expiration) {}

std::shared_ptr<RewardCapAction> RewardCapAction::FromDict(const DictPtr& data) {
    // LoadUlong below has a default of 0, so it cannot be relied on to report an absent key.
    data->Get(kExpiration);  // required: a KeyNotFoundException when absent
    return std::make_shared<RewardCapAction>(MVUtils::LoadInt(data, kJellyCount),
                                             MVUtils::LoadInt(data, kRecipeCount),
                                             MVUtils::LoadUlong(data, kExpiration, 0));
}

DictPtr RewardCapAction::Counts() const {
    DictPtr counts = Dictionary::Create();
    counts->Set(kRecipeCount, recipes);
    counts->Set(kJellyCount, jelly);
    counts->Set(kExpiration, expiration);
    return counts;
}

DictPtr RewardCapAction::ToDict() const {
    DictPtr data = PersistedTriggerableAction::ToDict();
    const DictPtr counts = Counts();
    for (const auto& [key, value] : *counts) data->Set(key, value);
    return data;
}

void RewardCapAction::Apply(Game& game, uint64_t utcNow) {
    if (game.rewardCap && game.services.rewardCaps)
        game.services.rewardCaps->ResetRewardCap(jelly, recipes, expiration);
    PersistedTriggerableAction::Apply(game, utcNow);
}

void RewardCapAction::Confirm(const DictPtr& gameState) {
    // The whole dictionary is replaced, not merged, so any other key stored under "caps" is lost.
    MVUtils::LoadDict(gameState, "farm")->Set(kCapsKey, Counts());
    PersistedTriggerableAction::Confirm(gameState);
}

}  // namespace town
