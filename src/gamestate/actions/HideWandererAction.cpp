/*
 * Records that a wanderer stays hidden until a given time, and replays that on the live world and
 * on the saved game. Apply changes the world object if it is present, while Confirm writes the
 * same time into the saved entry. Both look the wanderer up by the record's target and hand over
 * to the base class even when the lookup finds nothing.
 */
#include "gamestate/actions/HideWandererAction.h"

#include <utility>

#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/RecordFields.h"
#include "gamestate/actions/WandererRecords.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/entities/ResidentEntity.h"

namespace town {

HideWandererAction::HideWandererAction(Identity target, int32_t did, uint64_t hideExpiresAt)
    : PersistedSimulatedAction(TYPE, std::move(target), "HideWandererAction"),
      dId(did),
      hideExpiresAt(hideExpiresAt) {}

// The definition id is read from the wanderer's entity at once, so the record does not hold on to
// the world object.
HideWandererAction::HideWandererAction(const Simulated& wanderer, uint64_t hideExpiresAt)
    : HideWandererAction(wanderer.Id(), wanderer.Entity()->DefinitionId(), hideExpiresAt) {}

std::shared_ptr<HideWandererAction> HideWandererAction::FromDict(const DictPtr& data) {
    return std::make_shared<HideWandererAction>(RecordFields::TargetOf(data),
                                                MVUtils::LoadInt(data, "did"),
                                                RecordFields::RequiredTime(data, "hideExpiresAt"));
}

DictPtr HideWandererAction::ToDict() const {
    DictPtr data = PersistedSimulatedAction::ToDict();
    data->Set("did", dId);
    data->Set("hideExpiresAt", hideExpiresAt);
    return data;
}

void HideWandererAction::Apply(Game& game, uint64_t utcNow) {
    if (Simulated* wanderer = WandererRecords::Find(game, target)) {
        // Old commands are dropped and the new time is set before the state change, so both are in
        // place when "hidden" is entered.
        wanderer->ClearPendingCommands();
        wanderer->GetEntity<ResidentEntity>()->SetHideExpiresAt(hideExpiresAt);
        WandererRecords::Enter(*wanderer, *game.simulation, "hidden");
    }
    PersistedSimulatedAction::Apply(game, utcNow);
}

void HideWandererAction::Confirm(const DictPtr& gameState) {
    // Saved entries are matched by the text form of the identity, not by the Identity object.
    if (DictPtr entry = WandererRecords::SavedWanderer(gameState, target.Describe()))
        entry->Set(ResidentEntity::HIDE_EXPIRES_AT, hideExpiresAt);
    PersistedSimulatedAction::Confirm(gameState);
}

}  // namespace town
