/*
 * Records a resident's costume change and puts it into the live world and the save. Apply runs the
 * base replay first and then dresses the resident; Confirm sets the costume did on the resident's
 * saved unit before the base step.
 */
#include "gamestate/actions/ChangeCostumeAction.h"

#include <utility>

#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/RecordFields.h"
#include "gamestate/actions/ResidentRecords.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

ChangeCostumeAction::ChangeCostumeAction(Identity target, int32_t costumeDID)
    : PersistedSimulatedAction(TYPE, std::move(target), HELD_TRIGGER_TYPE),
      m_nCostumeDID(costumeDID) {}

// Delegates to the identity form, then fills the world-object fields that FromDict would otherwise
// read from the save.
ChangeCostumeAction::ChangeCostumeAction(const Simulated& resident, int32_t costumeDID)
    : ChangeCostumeAction(resident.Id(), costumeDID) {
    TakeObjectData(resident);
}

std::shared_ptr<ChangeCostumeAction> ChangeCostumeAction::FromDict(const DictPtr& data) {
    auto record = std::make_shared<ChangeCostumeAction>(RecordFields::TargetOf(data),
                                                        MVUtils::LoadInt(data, "costume_did"));
    record->DropTargetDataFromDict(data);
    return record;
}

DictPtr ChangeCostumeAction::ToDict() const {
    DictPtr data = PersistedSimulatedAction::ToDict();
    DropTargetDataToDict(data);
    data->Set("costume_did", m_nCostumeDID);
    return data;
}

void ChangeCostumeAction::AddMoreDataToTrigger(DictPtr& data) {
    PersistedSimulatedAction::AddMoreDataToTrigger(data);
    // The trigger key is "costume_id", while the record and the saved unit use "costume_did"; the
    // value is the same.
    data->Set("costume_id", m_nCostumeDID);
}

void ChangeCostumeAction::Apply(Game& game, uint64_t utcNow) {
    PersistedSimulatedAction::Apply(game, utcNow);
    CostumeService* costumes = game.services.costumes.get();
    // Dressing needs the resident, the costume manager and the costume service; if one is missing
    // it is skipped, with the base replay already done.
    if (Simulated* resident = ResidentRecords::Find(game, target);
        resident && game.costumeManager && costumes)
        costumes->DressInCostume(*resident, m_nCostumeDID);
}

void ChangeCostumeAction::Confirm(const DictPtr& gameState) {
    if (DictPtr entry = ResidentRecords::SavedUnit(gameState, target))
        entry->Set(ResidentEntity::COSTUME_DID, m_nCostumeDID);
    PersistedSimulatedAction::Confirm(gameState);
}

}  // namespace town
