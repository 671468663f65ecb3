/*
 * Unlocks one costume by did, in the running costume manager and in the saved list.
 */
#include "gamestate/actions/UnlockCostumeAction.h"

#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/RecordHooks.h"
#include "gamestate/actions/UnlockList.h"

namespace town {

UnlockCostumeAction::UnlockCostumeAction(int32_t costumeDID)
    : PersistedTriggerableAction(TYPE, Identity::Null()), m_nCostumeDID(costumeDID) {}

std::shared_ptr<UnlockCostumeAction> UnlockCostumeAction::FromDict(const DictPtr& data) {
    return std::make_shared<UnlockCostumeAction>(MVUtils::LoadInt(data, "costume_did"));
}

DictPtr UnlockCostumeAction::ToDict() const {
    DictPtr data = PersistedTriggerableAction::ToDict();
    data->Set("costume_did", m_nCostumeDID);
    return data;
}

void UnlockCostumeAction::Apply(Game& game, uint64_t utcNow) {
    // The base step comes first here and runs even without a costume manager.
    PersistedTriggerableAction::Apply(game, utcNow);
    if (game.costumeManager) RecordHooks::UnlockCostume(*game.costumeManager, m_nCostumeDID);
}

void UnlockCostumeAction::Confirm(const DictPtr& gameState) {
    // Merge skips an id already held, so confirming did 12 twice turns a list of 4 into 4 and 12,
    // not 4, 12 and 12.
    UnlockList::Merge(gameState, "costumes", {Value(m_nCostumeDID)});
    PersistedTriggerableAction::Confirm(gameState);
}

}  // namespace town
