/*
 * Carries out the pickup of one drop in two separate places: Apply removes the drop's trigger from
 * the running game, and Confirm takes the drop out of the saved game state. Both find the drop
 * through dropID, which ToDict writes as text and FromDict turns back into an identity. Apply and
 * Confirm each finish with the base class's version.
 */
#include "gamestate/actions/PickupDropAction.h"

#include <utility>

#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/RecordFields.h"

namespace town {

namespace {

// Removes every farm "drop_pickups" entry whose "dropID" is the drop's text.
void RemovePickupFromGameState(const Identity& dropId, const DictPtr& gameState) {
    DictPtr farm = MVUtils::LoadDict(gameState, "farm");
    const Value* stored = farm->Find("drop_pickups");
    if (!stored || stored->IsNull()) return;
    // The entries to keep go into a new list of the same element kind, which then replaces the
    // stored one, so nothing is erased from a list while it is being walked.
    ListPtr kept = List::Create(stored->AsList()->ElementKind());
    for (const Value& entry : *stored->AsList()) {
        const DictPtr pickup = entry.IsDictionary() ? entry.AsDictionary() : nullptr;
        // Only a string "dropID" equal to the drop's text leads to removal; an entry that is no
        // dictionary or lacks the key is kept.
        const Value* drop = pickup ? pickup->Find("dropID") : nullptr;
        if (drop && drop->IsString() && drop->AsString() == dropId.Describe()) continue;
        kept->Add(entry);
    }
    farm->Set("drop_pickups", kept);
}

}  // namespace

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
    if (game.dropManager && game.services.pickupTriggers)
        game.services.pickupTriggers->RemovePickupTrigger(*dropID);
    PersistedSimulatedAction::Apply(game, utcNow);
}

void PickupDropAction::Confirm(const DictPtr& gameState) {
    RemovePickupFromGameState(*dropID, gameState);
    PersistedSimulatedAction::Confirm(gameState);
}

}  // namespace town
