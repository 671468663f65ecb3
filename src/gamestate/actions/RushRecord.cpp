/*
 * Holds the steps shared by the rush actions: finding the target, paying, and looking up its saved
 * entry. Derived Apply methods use FindTarget and SpendCost on the live game, and derived Confirm
 * methods use ConfirmCost on the save's dictionary.
 */
#include "gamestate/actions/RushRecord.h"

#include <utility>

#include "content/ResourceManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/RecordFields.h"
#include "world/simulation/Simulation.h"

namespace town {

// The base class is initialized before the members, so it copies triggerName before the member
// moves from it. Replacing a null cost lets derived classes dereference rushCost unchecked.
RushRecord::RushRecord(std::string code, std::string triggerName, Identity target, CostPtr rushCost,
                       uint64_t readyTime)
    : PersistedSimulatedAction(std::move(code), std::move(target), triggerName),
      triggerName(std::move(triggerName)),
      rushCost(rushCost ? std::move(rushCost) : std::make_shared<Cost>()),
      readyTime(readyTime) {}

void RushRecord::AddEnvelope(uint64_t time, std::optional<std::string> tag) {
    PersistedSimulatedAction::AddEnvelope(time, std::move(tag));
    // An unset ready time with an envelope time of 500 becomes 500; one already set to 450, or to
    // 0, stays.
    if (readyTime == INVALID_ULONG) readyTime = time;
}

Simulated* RushRecord::FindTarget(Game& game) const {
    return game.simulation ? game.simulation->FindSimulated(target) : nullptr;
}

void RushRecord::SpendCost(Game& game) const {
    if (game.resourceManager) game.resourceManager->Apply(rushCost, game);
}

void RushRecord::ConfirmCost(const DictPtr& gameState) const {
    ResourceManager::ApplyCostToGameState(rushCost, gameState);
}

// Callers have to test the result: a missing entry is logged and does not stop the rest of
// Confirm.
DictPtr RushRecord::SavedEntryOrLog(const DictPtr& gameState, const char* list) const {
    DictPtr entry = RecordFields::SavedEntry(gameState, list, target);
    if (!entry) MVUtils::ErrorLog(triggerName + ".Confirm - No entry for " + target.Describe());
    return entry;
}

}  // namespace town
