/*
 * Restocks a vendor early. It has no ready time of its own: Apply and Confirm both take GetTime(),
 * so the envelope has to be in place before either runs.
 */
#include "gamestate/actions/RushRestockAction.h"

#include <utility>

#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/RecordFields.h"
#include "world/simulation/Simulation.h"

namespace town {

// The base needs a ready time, so 0 is passed; ToDict does not write it.
RushRestockAction::RushRestockAction(Identity target, CostPtr rushCost)
    : RushRecord(TYPE, "RushRestockAction", std::move(target), std::move(rushCost), 0) {}

std::shared_ptr<RushRestockAction> RushRestockAction::FromDict(const DictPtr& data) {
    return std::make_shared<RushRestockAction>(
        RecordFields::TargetOf(data), Cost::FromDict(MVUtils::LoadDict(data, "rush_cost")));
}

DictPtr RushRestockAction::ToDict() const {
    DictPtr data = RushRecord::ToDict();
    data->Set("rush_cost", rushCost->ToDict());
    return data;
}

void RushRestockAction::AddEnvelope(uint64_t time, std::optional<std::string> tag) {
    // Calls past RushRecord to its base, skipping the step that fills in an unset ready time.
    PersistedSimulatedAction::AddEnvelope(time, std::move(tag));
}

void RushRestockAction::Apply(Game& game, uint64_t utcNow) {
    if (Simulated* vendor = FindTarget(game)) {
        if (game.services.vending) game.services.vending->SetRestockTime(*vendor, GetTime());
        SpendCost(game);
    }
    RushRecord::Apply(game, utcNow);
}

void RushRestockAction::Confirm(const DictPtr& gameState) {
    ConfirmCost(gameState);
    if (DictPtr entry = SavedEntryOrLog(gameState, "buildings"))
        entry->Set("general_restock", GetTime());
    RushRecord::Confirm(gameState);
}

}  // namespace town
