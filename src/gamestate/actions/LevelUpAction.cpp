/*
 * Carries a gained player level through the live game, the saved game and a backend event. Apply
 * and Confirm each add one to a level counter, so each run of either raises its counter again. The
 * stored level is used for the saved playtime and the event, while the live playtime takes its
 * level from the counter.
 */
#include "gamestate/actions/LevelUpAction.h"

#include "backend/core/Cirrant.h"
#include "backend/data/CirrantDictionary.h"
#include "content/ResourceManager.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "services/analytics/PlaytimeRegistrar.h"
#include "services/sync/KXSettings.h"

namespace town {

std::shared_ptr<LevelUpAction> LevelUpAction::FromDict(const DictPtr& data) {
    return std::make_shared<LevelUpAction>(
        MVUtils::LoadInt(data, "level"), Reward::FromObject(data->Get("reward")),
        MVUtils::TryLoadUlong(data, "build_complete_time", 0).value_or(0));
}

DictPtr LevelUpAction::ToDict() const {
    DictPtr data = PersistedTriggerableAction::ToDict();
    // A missing reward is written as an explicit null, because FromDict expects the key to be
    // there.
    data->Set("reward", reward ? Value(reward->ToDict()) : Value());
    data->Set("build_complete_time", buildCompleteTime);
    data->Set("level", level);
    return data;
}

void LevelUpAction::Apply(Game& game, uint64_t utcNow) {
    const uint64_t time = GetTime();
    // The counter goes up before the registrar queries it below: a live level of 4 becomes 5, and
    // 5 is what the registrar gets.
    if (game.resourceManager) game.resourceManager->Add(ResourceManager::LEVEL, 1, game);
    if (reward) game.ApplyReward(reward, time, true);
    if (game.playtimeRegistrar && game.resourceManager)
        game.playtimeRegistrar->UpdateLevel(game.resourceManager->Query(ResourceManager::LEVEL),
                                            time);
    PersistedTriggerableAction::Apply(game, utcNow);
}

void LevelUpAction::Confirm(const DictPtr& gameState) {
    const uint64_t time = GetTime();
    ResourceManager::AddAmountToGameState(ResourceManager::LEVEL, 1, gameState);
    if (reward) {
        if (!ApplyRewardToGameState)
            throw InvalidOperationException("No reward writer installed for level-up records");
        // The saved reward takes buildCompleteTime, whereas Apply gives the live one at the record
        // time.
        ApplyRewardToGameState(reward, buildCompleteTime, gameState);
    }
    PlaytimeRegistrar::ApplyToGameState(gameState, level, time, time, 0);
    DictPtr custom = Dictionary::Create();
    custom->Set("level", level);
    custom->Set("client_version", KXSettings::BundleVersion());
    Cirrant::FireEvent("LevelUp", std::make_shared<CirrantDictionary>(Json::Write(Value(custom))));
    PersistedTriggerableAction::Confirm(gameState);
}

}  // namespace town
