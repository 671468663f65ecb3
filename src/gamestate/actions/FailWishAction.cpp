/*
 * Ends a resident's unfulfilled wish and remembers it as the previous one. The record carries
 * nothing beyond its target, so Apply and Confirm each read the wish from the place they change,
 * the live entity or the saved unit. In both, the wish has to be copied to the previous slot
 * before it is cleared.
 */
#include "gamestate/actions/FailWishAction.h"

#include <utility>

#include "gamestate/Game.h"
#include "gamestate/actions/RecordFields.h"
#include "gamestate/actions/ResidentRecords.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

FailWishAction::FailWishAction(Identity target)
    : PersistedSimulatedAction(TYPE, std::move(target), "FailWishAction") {}

FailWishAction::FailWishAction(const Simulated& resident) : FailWishAction(resident.Id()) {}

std::shared_ptr<FailWishAction> FailWishAction::FromDict(const DictPtr& data) {
    return std::make_shared<FailWishAction>(RecordFields::TargetOf(data));
}

void FailWishAction::Apply(Game& game, uint64_t utcNow) {
    if (Simulated* resident = ResidentRecords::Find(game, target)) {
        resident->ClearPendingCommands();
        auto entity = resident->GetEntity<ResidentEntity>();
        // Order matters here: with wish 12 and previous 7, the resident ends with previous 12 and
        // no wish. Clearing first would lose the 12.
        entity->SetPreviousResourceId(entity->HungerResourceId());
        entity->SetHungerResourceId(std::nullopt);
        entity->SetWishExpiresAt(utcNow);
        ResidentRecords::Enter(*resident, *game.simulation, "wander_hungry");
    }
    PersistedSimulatedAction::Apply(game, utcNow);
}

void FailWishAction::Confirm(const DictPtr& gameState) {
    if (DictPtr entry = ResidentRecords::SavedUnit(gameState, target)) {
        if (const Value* wish = entry->Find(ResidentEntity::WISH_PRODUCT_ID)) {
            // The value is copied out because the pointer leads into the same dictionary that Set
            // is about to change, and adding a key there could leave it dangling.
            const Value kept = *wish;
            entry->Set(ResidentEntity::PREV_WISH_PRODUCT_ID, kept);
        }
        // An entry that held no wish keeps its earlier previous wish and only goes through the
        // removals.
        entry->Remove(ResidentEntity::WISH_PRODUCT_ID);
        entry->Remove(ResidentEntity::WISH_EXPIRES_AT);
    }
    PersistedSimulatedAction::Confirm(gameState);
}

}  // namespace town
