#include "gamestate/actions/PickupDropAction.h"

#include <utility>

#include "gamestate/Game.h"
#include "gamestate/RecordHooks.h"
#include "gamestate/actions/RecordFields.h"

namespace town {

PickupDropAction::PickupDropAction(Identity object, Identity drop)
    : PersistedSimulatedAction(TYPE, std::move(object), "PickupDropAction") {
    dropID = std::move(drop);
}

std::shared_ptr<PickupDropAction> PickupDropAction::FromDict(const DictPtr& data) {
    return std::make_shared<PickupDropAction>(RecordFields::TargetOf(data),
                                              Identity(data->Get("dropID").AsString()));
}

DictPtr PickupDropAction::ToDict() const {
    DictPtr data = PersistedSimulatedAction::ToDict();
    data->Set("dropID", dropID->Describe());
    return data;
}

void PickupDropAction::Apply(Game& game, uint64_t utcNow) {
    if (game.dropManager) RecordHooks::RemovePickupTrigger(*game.dropManager, *dropID);
    PersistedSimulatedAction::Apply(game, utcNow);
}

void PickupDropAction::Confirm(const DictPtr& gameState) {
    RecordHooks::RemovePickupTriggerFromGameState(*dropID, gameState);
    PersistedSimulatedAction::Confirm(gameState);
}

}  // namespace town
