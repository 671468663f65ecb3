/*
 * Sets a lasting no-flee mark on one wanderer, in the live entity through Apply and in its saved
 * entry through Confirm. Both find the wanderer by the optional id, and the base step runs whether
 * or not one is found.
 */
#include "gamestate/actions/DisableFleeAction.h"

#include <utility>

#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/WandererRecords.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

// The base gets a null identity because the wanderer is named by id; did only travels with the
// record and takes no part in either lookup.
DisableFleeAction::DisableFleeAction(int32_t did, std::optional<std::string> id)
    : PersistedTriggerableAction(TYPE, Identity::Null()), did(did), id(std::move(id)) {}

std::shared_ptr<DisableFleeAction> DisableFleeAction::FromDict(const DictPtr& data) {
    return std::make_shared<DisableFleeAction>(MVUtils::LoadInt(data, "did"),
                                               WandererRecords::IdOf(data));
}

DictPtr DisableFleeAction::ToDict() const {
    DictPtr data = PersistedTriggerableAction::ToDict();
    data->Set("did", did);
    // A missing id is written as an explicit null, so the key is present in every stored record.
    data->Set("id", id ? Value(*id) : Value());
    return data;
}

void DisableFleeAction::Apply(Game& game, uint64_t utcNow) {
    // A null or empty id skips the search, since there is no identity to build from it.
    if (id && !id->empty())
        if (Simulated* wanderer = WandererRecords::Find(game, Identity(*id)))
            wanderer->GetEntity<ResidentEntity>()->SetDisableFlee(true);
    PersistedTriggerableAction::Apply(game, utcNow);
}

void DisableFleeAction::Confirm(const DictPtr& gameState) {
    if (id)
        if (DictPtr entry = WandererRecords::SavedWanderer(gameState, *id))
            entry->Set(ResidentEntity::DISABLE_FLEE, true);
    PersistedTriggerableAction::Confirm(gameState);
}

TriggerPtr DisableFleeAction::CreateTrigger(const DictPtr& /*data*/) {
    return triggerable.BuildTrigger("DisableFleeAction", nullptr, std::nullopt, std::nullopt);
}

}  // namespace town
