/*
 * Carries the next treasure time of one spawner, found by name, into the running spawners and into
 * the saved farm. Apply restarts the spawner and Confirm stores the time, each before its base
 * class step.
 */
#include "gamestate/actions/TreasureCooldownAction.h"

#include <exception>
#include <utility>

#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/RecordFields.h"
#include "gamestate/actions/TreasureStateEntry.h"

namespace town {

TreasureCooldownAction::TreasureCooldownAction(uint64_t nextTreasureTime, std::string persistName)
    : PersistedTriggerableAction(TYPE, Identity::Null()),
      nextTreasureTime(nextTreasureTime),
      persistName(std::move(persistName)) {}

std::shared_ptr<TreasureCooldownAction> TreasureCooldownAction::FromDict(const DictPtr& data) {
    // The keys are "time" and "persistName" here, while the chest records use "next_treasure_time"
    // and "persist_name", so TreasureStateEntry::SpawnerOf does not fit this record.
    return std::make_shared<TreasureCooldownAction>(
        RecordFields::RequiredTime(data, "time"),
        MVUtils::LoadString(data, "persistName", TreasureStateEntry::DEFAULT_SPAWNER));
}

DictPtr TreasureCooldownAction::ToDict() const {
    DictPtr data = PersistedTriggerableAction::ToDict();
    data->Set("time", nextTreasureTime);
    data->Set("persistName", persistName);
    return data;
}

void TreasureCooldownAction::Apply(Game& game, uint64_t utcNow) {
    if (game.services.treasureSpawners)
        game.services.treasureSpawners->ResetSpawner(persistName, nextTreasureTime);
    PersistedTriggerableAction::Apply(game, utcNow);
}

void TreasureCooldownAction::Confirm(const DictPtr& gameState) {
    try {
        // Set makes "treasure_state" when it is missing, which SetIfPresent in the spawn and
        // collect records does not: for "time_to_spawn" and 500, a farm without it ends up with
        // "treasure_state" holding "time_to_spawn" = 500.
        TreasureStateEntry::Set(MVUtils::LoadDict(gameState, "farm"), persistName,
                                nextTreasureTime);
        PersistedTriggerableAction::Confirm(gameState);
    } catch (const std::exception& error) {
        MVUtils::ErrorLog(Value(std::string(error.what())));
    }
}

}  // namespace town
