/*
 * Records that a building's upgrade has finished and applies the result to the save and, when the
 * town is running, to the live building. A new record takes its values from the clock and the
 * building, while one read back takes them from its dictionary. Confirm serves both: it looks up
 * the live building and the saved entry separately, since either may be absent, and updates what
 * it finds. The level it raises is the one held by the world or the save, not the record's own
 * upgradeLevel.
 */
#include "gamestate/actions/UpgradeCompleteAction.h"

#include <string>
#include <utility>

#include "economy/rewards/RewardStateService.h"
#include "foundation/MVUtils.h"
#include "foundation/ServiceRegistry.h"
#include "gamestate/Game.h"
#include "gamestate/RunningGameService.h"
#include "gamestate/actions/RecordFields.h"
#include "services/analytics/AnalyticsWrapper.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/ActivatableDecorator.h"
#include "world/simulation/entities/ErectableDecorator.h"
#include "world/simulation/entities/PeriodicProductionDecorator.h"

namespace town {

UpgradeCompleteAction::UpgradeCompleteAction(const Simulated& building, RewardPtr reward)
    : UpgradeCompleteAction(building.Id(), MVUtils::EpochTime(), 0, std::move(reward)) {
    // A building without periodic production keeps level 0 and productReady 0. The rent time
    // builds on the stored completeTime, so one clock reading serves both: completion at 1000 with
    // a rent period of 300 gives 1300.
    if (building.HasEntity<PeriodicProductionDecorator>()) {
        productReady =
            completeTime + building.GetEntity<PeriodicProductionDecorator>()->RentProductionTime();
        upgradeLevel = building.GetEntity<ErectableDecorator>()->UpgradeLevel().value_or(0);
    }
}

UpgradeCompleteAction::UpgradeCompleteAction(Identity target, uint64_t upgradeCompleteTime,
                                             int32_t upgradeLevel, RewardPtr reward)
    : PersistedSimulatedAction(TYPE, std::move(target), "UpgradeCompleteAction"),
      completeTime(upgradeCompleteTime),
      upgradeLevel(upgradeLevel),
      reward(std::move(reward)) {}

std::shared_ptr<UpgradeCompleteAction> UpgradeCompleteAction::FromDict(const DictPtr& data) {
    RewardPtr reward;
    // A missing "reward" leaves the pointer null, the state ToDict expresses by omitting the key.
    if (const DictPtr saved = MVUtils::TryLoadDict(data, "reward"))
        reward = Reward::FromDict(saved);
    auto record = std::make_shared<UpgradeCompleteAction>(
        RecordFields::TargetOf(data),
        MVUtils::TryLoadUlong(data, "upgradeCompleteTime", 0).value_or(0),
        MVUtils::LoadInt(data, "upgradeLevel"), std::move(reward));
    record->DropTargetDataFromDict(data);
    return record;
}

DictPtr UpgradeCompleteAction::ToDict() const {
    DictPtr data = PersistedSimulatedAction::ToDict();
    data->Set("upgradeCompleteTime", completeTime);
    data->Set("upgradeLevel", upgradeLevel);
    if (reward) data->Set("reward", reward->ToDict());
    DropTargetDataToDict(data);
    return data;
}

void UpgradeCompleteAction::Confirm(const DictPtr& gameState) {
    const RunningGameService* games = ServiceRegistry<RunningGameService>::Installed();
    // Each lookup passes null on, so a non-null building also proves that game and world are set.
    // The uses of both further down rest on that.
    Game* game = games ? games->RunningGame() : nullptr;
    Simulation* world = game ? game->simulation.get() : nullptr;
    Simulated* building = world ? world->FindSimulated(target) : nullptr;
    if (building) {
        building->ClearPendingCommands();
        world->Router().CancelMatching(Command::TYPE::UPGRADE_COMPLETE, target, target, nullptr);
    }
    DictPtr entry = RecordFields::SavedBuilding(gameState, target);
    if (entry) {
        ActivatableDecorator::Serialize(entry, completeTime);
        // Zero stands for no rent time and is written as null, not as the time 0.
        entry->Set("rent_ready_time", productReady != 0 ? Value(productReady) : Value());
    }
    if (reward) RewardStateService::Installed().ApplyToGameState(reward, GetTime(), gameState);
    if (dropID) AddPickupToGameState(gameState);
    if (building) {
        auto erectable = building->GetEntity<ErectableDecorator>();
        erectable->IncrementUpgradeLevel();
        // Read after the increment, so the save and the analytics line both carry the new level: a
        // building named Mill that reaches level 3 logs "Mill_upgradeLevel_3".
        const int32_t level = erectable->UpgradeLevel().value_or(0);
        if (entry) entry->Set("upgrade_level", level);
        const std::string name = building->Entity()->Name().value_or("");
        AnalyticsWrapper::LogBuildingUpgrade(*game, name, "automatic",
                                             name + "_upgradeLevel_" + std::to_string(level));
    } else if (entry) {
        // Replayed before the town is built: the saved level rises alone, and the building
        // loads at it later.
        entry->Set("upgrade_level", ErectableDecorator::NextUpgradeLevel(
                                        MVUtils::TryLoadInt(entry, "upgrade_level")));
    }
    PersistedSimulatedAction::Confirm(gameState);
}

}  // namespace town
