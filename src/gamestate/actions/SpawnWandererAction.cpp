/*
 * Replays and saves the arrival of a wanderer, choosing between calling back one that exists and
 * adding a new one. Apply changes the running world and Confirm the saved state, and both search
 * by did. Apply also fills in id, which ToDict writes and Confirm uses when it has to add an
 * entry, so a record built without an id gets one only through Apply.
 */
#include "gamestate/actions/SpawnWandererAction.h"

#include <utility>

#include "content/EntityManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/WandererRecords.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

SpawnWandererAction::SpawnWandererAction(int32_t did, std::optional<std::string> id)
    : PersistedTriggerableAction(TYPE, Identity::Null()), did(did), id(std::move(id)) {}

std::shared_ptr<SpawnWandererAction> SpawnWandererAction::FromDict(const DictPtr& data) {
    return std::make_shared<SpawnWandererAction>(MVUtils::LoadInt(data, "did"),
                                                 WandererRecords::IdOf(data));
}

DictPtr SpawnWandererAction::ToDict() const {
    DictPtr data = PersistedTriggerableAction::ToDict();
    data->Set("did", did);
    data->Set("id", id ? Value(*id) : Value());
    return data;
}

void SpawnWandererAction::Apply(Game& game, uint64_t utcNow) {
    if (game.simulation) {
        // The explicit optional picks the lookup by did instead of the one by identity.
        if (Simulated* wanderer = game.simulation->FindSimulated(std::optional<int32_t>(did))) {
            // The expiry is moved to utcNow before "spawn" is entered, so the state starts with
            // the new time.
            wanderer->GetEntity<ResidentEntity>()->SetHideExpiresAt(utcNow);
            WandererRecords::Enter(*wanderer, *game.simulation, "spawn");
            id = wanderer->Id().Describe();
        } else if (game.entities) {
            const EntityPtr entity = game.entities->Create(EntityType::WANDERER, did, true);
            const bool disableFlee = entity->GetDecorator<ResidentEntity>()->DisableFlee();
            if (game.services.worldObjects)
                game.services.worldObjects->LoadWanderer(entity, utcNow, disableFlee,
                                                         *game.simulation, utcNow);
            // Set even when there is no world object service and the entity was created but not
            // loaded.
            id = entity->Id().Describe();
        }
    }
    PersistedTriggerableAction::Apply(game, utcNow);
}

void SpawnWandererAction::Confirm(const DictPtr& gameState) {
    // A found entry has only its hide time changed; the id of this record is not written to it.
    if (DictPtr entry = WandererRecords::SavedWanderer(gameState, did))
        entry->Set(ResidentEntity::HIDE_EXPIRES_AT, GetTime());
    else
        WandererRecords::AddWandererToGameState(gameState, id.value_or(""), did);
    PersistedTriggerableAction::Confirm(gameState);
}

TriggerPtr SpawnWandererAction::CreateTrigger(const DictPtr& /*data*/) {
    return triggerable.BuildTrigger("SpawnWandererAction", nullptr, std::nullopt, std::nullopt);
}

}  // namespace town
