/*
 * Records the purchase of an expansion: its did, its cost, and the debris and landmarks that come
 * with it. ToDict and FromDict carry these four through the JSON log under the same keys, so a key
 * changed in one must change in the other. Confirm writes the purchase into the saved game's
 * "farm" dictionary and applies the cost there, while CreateTrigger reports the did to whatever
 * listens for triggers.
 */
#include "gamestate/NewExpansionAction.h"

#include <string>
#include <utility>

#include "content/ResourceManager.h"
#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "world/grid/TerrainSlot.h"

namespace town {

namespace {

// The saved list under key, made (untyped) when absent or null; anything else but a list is an
// InvalidCastException.
ListPtr SavedList(const DictPtr& farm, std::string_view key) {
    const Value* stored = farm->Find(key);
    if (stored && !stored->IsNull()) return stored->AsList();
    ListPtr created = List::Create();
    // Confirm appends through the returned pointer, so the list has to be in the farm dictionary
    // for those additions to reach the saved game.
    farm->Set(key, created);
    return created;
}

}  // namespace

// A null cost becomes an empty Cost, because ToDict calls through the pointer without a check.
NewExpansionAction::NewExpansionAction(int32_t did, CostPtr cost,
                                       std::vector<TerrainSlotObject> debris,
                                       std::vector<TerrainSlotObject> landmarks)
    : PersistedTriggerableAction(TYPE, Identity::Null()),
      did(did),
      cost(cost ? std::move(cost) : std::make_shared<Cost>()),
      debris(std::move(debris)),
      landmarks(std::move(landmarks)) {}

std::shared_ptr<NewExpansionAction> NewExpansionAction::FromDict(const DictPtr& data) {
    const int32_t did = MVUtils::LoadInt(data, "did");
    std::vector<TerrainSlotObject> debris =
        TerrainSlot::LoadExpansionObjectData(MVUtils::LoadList(data, "debris", ListKind::Any));
    std::vector<TerrainSlotObject> landmarks =
        TerrainSlot::LoadExpansionObjectData(MVUtils::LoadList(data, "landmarks", ListKind::Any));
    CostPtr cost = Cost::FromDict(MVUtils::LoadDict(data, "cost"));
    return std::make_shared<NewExpansionAction>(did, std::move(cost), std::move(debris),
                                                std::move(landmarks));
}

DictPtr NewExpansionAction::ToDict() const {
    DictPtr data = PersistedTriggerableAction::ToDict();
    data->Set("did", did);
    data->Set("cost", cost->ToDict());
    data->Set("debris", TerrainSlot::SerializeExpansionObjectData(debris));
    data->Set("landmarks", TerrainSlot::SerializeExpansionObjectData(landmarks));
    return data;
}

void NewExpansionAction::Confirm(const DictPtr& gameState) {
    // Both lists are checked before anything is written, so an object without an id throws while
    // gameState is still untouched.
    for (const std::vector<TerrainSlotObject>* objects : {&landmarks, &debris}) {
        for (const TerrainSlotObject& object : *objects) {
            if (!object.id) {
                throw NullReferenceException("NewExpansionAction " + std::to_string(did) +
                                             ": slot object " + std::to_string(object.did) +
                                             " has no identity");
            }
        }
    }
    DictPtr farm = MVUtils::LoadDict(gameState, "farm");
    // Nothing looks for an existing entry: confirming did 5 twice would list 5 twice.
    SavedList(farm, "expansions")->Add(Value(did));
    ListPtr savedLandmarks = SavedList(farm, "landmarks");
    const ListPtr landmarkRecords = TerrainSlot::SerializeExpansionObjectData(landmarks);
    for (const Value& record : *landmarkRecords) savedLandmarks->Add(record);
    ListPtr savedDebris = SavedList(farm, "debris");
    const ListPtr debrisRecords = TerrainSlot::SerializeExpansionObjectData(debris);
    for (const Value& record : *debrisRecords) savedDebris->Add(record);
    ResourceManager::ApplyCostToGameState(cost, gameState);
    PersistedTriggerableAction::Confirm(gameState);
}

// The argument is ignored; for did 5 the trigger carries just {"expansion_id": 5}.
TriggerPtr NewExpansionAction::CreateTrigger(const DictPtr& /*data*/) {
    DictPtr data = Dictionary::Create();
    data->Set("expansion_id", did);
    return std::make_shared<Trigger>("NewExpansionAction", data);
}

}  // namespace town
