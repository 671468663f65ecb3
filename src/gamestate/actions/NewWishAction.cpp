/*
 * Gives a resident a new wish, once in the running world and once in the saved game. Apply and
 * Confirm each look the resident up by the record's target and skip their own change when it is
 * not found, yet still call the base class. As the record is not caused by the player, those base
 * calls count no play time.
 */
#include "gamestate/actions/NewWishAction.h"

#include <utility>

#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/RecordFields.h"
#include "gamestate/actions/ResidentRecords.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

NewWishAction::NewWishAction(Identity target, int32_t wishProductId,
                             std::optional<int32_t> prevWishProductId, uint64_t expiresAt)
    : PersistedSimulatedAction(TYPE, std::move(target), "NewWishAction"),
      wishProductId(wishProductId),
      prevWishProductId(prevWishProductId),
      expiresAt(expiresAt) {}

// A missing previous wish stays an empty optional, distinct from a product id of 0, while a
// missing expiry becomes 0.
std::shared_ptr<NewWishAction> NewWishAction::FromDict(const DictPtr& data) {
    return std::make_shared<NewWishAction>(
        RecordFields::TargetOf(data), MVUtils::LoadInt(data, ResidentEntity::WISH_PRODUCT_ID),
        MVUtils::TryLoadInt(data, ResidentEntity::PREV_WISH_PRODUCT_ID),
        MVUtils::TryLoadUlong(data, ResidentEntity::WISH_EXPIRES_AT, 0).value_or(0));
}

DictPtr NewWishAction::ToDict() const {
    DictPtr data = PersistedSimulatedAction::ToDict();
    data->Set(ResidentEntity::WISH_PRODUCT_ID, wishProductId);
    data->Set(ResidentEntity::WISH_EXPIRES_AT, expiresAt);
    if (prevWishProductId) data->Set(ResidentEntity::PREV_WISH_PRODUCT_ID, *prevWishProductId);
    return data;
}

void NewWishAction::Apply(Game& game, uint64_t utcNow) {
    if (Simulated* resident = ResidentRecords::Find(game, target)) {
        auto entity = resident->GetEntity<ResidentEntity>();
        // An empty previous wish is passed on too, whereas Confirm leaves the saved key untouched
        // in that case.
        entity->SetPreviousResourceId(prevWishProductId);
        entity->SetHungerResourceId(wishProductId);
        entity->SetWishExpiresAt(expiresAt);
        // The state is entered last, so "wishing" begins with the product and expiry already set.
        ResidentRecords::Enter(*resident, *game.simulation, "wishing");
    }
    PersistedSimulatedAction::Apply(game, utcNow);
}

void NewWishAction::Confirm(const DictPtr& gameState) {
    if (DictPtr entry = ResidentRecords::SavedUnit(gameState, target)) {
        if (prevWishProductId) entry->Set(ResidentEntity::PREV_WISH_PRODUCT_ID, *prevWishProductId);
        entry->Set(ResidentEntity::WISH_PRODUCT_ID, wishProductId);
        entry->Set(ResidentEntity::WISH_EXPIRES_AT, expiresAt);
    }
    PersistedSimulatedAction::Confirm(gameState);
}

}  // namespace town
