/*
 * Carries a list of building dids between the saved record, the live unlock manager and the saved
 * farm. The list keeps its order through FromDict and ToDict, under the same key that Confirm
 * merges into on the farm.
 */
#include "gamestate/actions/BuildingUnlocksAction.h"

#include <utility>

#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/RecordHooks.h"
#include "gamestate/actions/RecordFields.h"
#include "gamestate/actions/UnlockList.h"

namespace town {

BuildingUnlocksAction::BuildingUnlocksAction(std::vector<int32_t> buildings)
    : PersistedTriggerableAction(TYPE, Identity::Null()), buildings(std::move(buildings)) {}

std::shared_ptr<BuildingUnlocksAction> BuildingUnlocksAction::FromDict(const DictPtr& data) {
    std::vector<int32_t> dids;
    for (const Value& did : *RecordFields::ListOf(data, "building_unlocks"))
        dids.push_back(MVUtils::LoadIntObjectHelper(did));
    return std::make_shared<BuildingUnlocksAction>(std::move(dids));
}

DictPtr BuildingUnlocksAction::ToDict() const {
    DictPtr data = PersistedTriggerableAction::ToDict();
    ListPtr list = List::Create();
    for (int32_t did : buildings) list->Add(did);
    data->Set("building_unlocks", list);
    return data;
}

void BuildingUnlocksAction::Apply(Game& game, uint64_t utcNow) {
    // A game without an unlock manager unlocks nothing here, yet the base replay still runs.
    if (game.buildingUnlockManager)
        for (int32_t did : buildings) RecordHooks::UnlockBuilding(*game.buildingUnlockManager, did);
    PersistedTriggerableAction::Apply(game, utcNow);
}

void BuildingUnlocksAction::Confirm(const DictPtr& gameState) {
    // Merging adds only what is new: a farm holding 3 and 5 and a record of 5 and 8 give 3, 5, 8.
    UnlockList::Merge(gameState, "building_unlocks", {buildings.begin(), buildings.end()});
    PersistedTriggerableAction::Confirm(gameState);
}

TriggerPtr BuildingUnlocksAction::CreateTrigger(const DictPtr& /*data*/) {
    // The null callback means no extra data is added, and the data passed in is ignored.
    return triggerable.BuildTrigger("BuildingUnlocksAction", nullptr, std::nullopt, std::nullopt);
}

}  // namespace town
