/*
 * Gives one reward twice over: Apply hands it to the running game, and Confirm writes it into the
 * saved game state through the installed reward service. Both pass on the same reward and the same
 * record time. The redemption offer takes no part in either and serves only the trigger, where
 * CreateTrigger adds it through AddMoreDataToTrigger.
 */
#include "gamestate/actions/ReceiveRewardAction.h"

#include <utility>

#include "economy/rewards/RewardStateService.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"

namespace town {

ReceiveRewardAction::ReceiveRewardAction(RewardPtr reward, std::string redemptionOffer)
    : PersistedTriggerableAction(TYPE, Identity::Null()),
      reward(std::move(reward)),
      redemptionOffer(std::move(redemptionOffer)) {}

std::shared_ptr<ReceiveRewardAction> ReceiveRewardAction::FromDict(const DictPtr& data) {
    const std::string offer = MVUtils::LoadString(data, "redemption_offer").value_or("");
    return std::make_shared<ReceiveRewardAction>(Reward::FromObject(data->Get("reward")), offer);
}

DictPtr ReceiveRewardAction::ToDict() const {
    DictPtr data = PersistedTriggerableAction::ToDict();
    // A missing reward is written as an explicit null, because FromDict requires the key. The
    // offer is left out, so a record read back from this output has an empty "redemption_id" in
    // its trigger.
    data->Set("reward", reward ? Value(reward->ToDict()) : Value());
    return data;
}

void ReceiveRewardAction::Apply(Game& game, uint64_t utcNow) {
    // GetTime() is used instead of utcNow, so a later replay still gives the reward at the time
    // Confirm uses.
    game.ApplyReward(reward, GetTime(), true);
    PersistedTriggerableAction::Apply(game, utcNow);
}

void ReceiveRewardAction::Confirm(const DictPtr& gameState) {
    RewardStateService::Installed().ApplyToGameState(reward, GetTime(), gameState);
    PersistedTriggerableAction::Confirm(gameState);
}

void ReceiveRewardAction::AddMoreDataToTrigger(DictPtr& data) const {
    data->Set("redemption_id", redemptionOffer);
    if (reward) reward->AddDataToTrigger(data);
}

TriggerPtr ReceiveRewardAction::CreateTrigger(const DictPtr& /*data*/) {
    return triggerable.BuildTrigger(
        TYPE, [this](DictPtr& more) { AddMoreDataToTrigger(more); }, std::nullopt, std::nullopt);
}

}  // namespace town
