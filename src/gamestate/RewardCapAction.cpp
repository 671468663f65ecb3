/*
 * Carries a reward cap state (two counts and an expiration) from the saved record into the live
 * game and into the saved farm. Counts builds the dictionary that both ToDict and Confirm write,
 * so the record and the farm entry use the same keys. Apply resets the live cap if the game has
 * one, and the base replay runs either way.
 */
#include "gamestate/RewardCapAction.h"

#include "economy/rewards/RewardCap.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"

namespace town {

// Takes jelly before recipes, both int32_t, so swapped arguments still compile.
RewardCapAction::RewardCapAction(int32_t jelly, int32_t recipes, uint64_t expiration)
    : PersistedTriggerableAction(TYPE, Identity::Null()),
      recipes(recipes),
      jelly(jelly),
      expiration(expiration) {}

std::shared_ptr<RewardCapAction> RewardCapAction::FromDict(const DictPtr& data) {
    data->Get(RewardCap::EXPIRATION);  // required: a KeyNotFoundException when absent
    return std::make_shared<RewardCapAction>(MVUtils::LoadInt(data, RewardCap::JELLY_COUNT),
                                             MVUtils::LoadInt(data, RewardCap::RECIPE_COUNT),
                                             MVUtils::LoadUlong(data, RewardCap::EXPIRATION, 0));
}

DictPtr RewardCapAction::Counts() const {
    DictPtr counts = Dictionary::Create();
    counts->Set(RewardCap::RECIPE_COUNT, recipes);
    counts->Set(RewardCap::JELLY_COUNT, jelly);
    counts->Set(RewardCap::EXPIRATION, expiration);
    return counts;
}

DictPtr RewardCapAction::ToDict() const {
    DictPtr data = PersistedTriggerableAction::ToDict();
    const DictPtr counts = Counts();
    for (const auto& [key, value] : *counts) data->Set(key, value);
    return data;
}

void RewardCapAction::Apply(Game& game, uint64_t utcNow) {
    if (game.rewardCap) game.rewardCap->Reset(jelly, recipes, expiration);
    PersistedTriggerableAction::Apply(game, utcNow);
}

void RewardCapAction::Confirm(const DictPtr& gameState) {
    // Replaces the whole farm entry with a fresh dictionary; nothing from the old one is merged
    // in.
    MVUtils::LoadDict(gameState, "farm")->Set(RewardCap::REWARD_CAP_FIELD, Counts());
    PersistedTriggerableAction::Confirm(gameState);
}

}  // namespace town
