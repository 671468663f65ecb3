/*
 * Blocks all taps for as long as a step holds its lock. Handle starts the run and adds three
 * counted whitelist entries, and OnDestroy removes them; the activated flag ties the two together,
 * so each addition is matched by one removal.
 */
#include "guidance/LockInput.h"

#include <utility>

#include "gamestate/Game.h"
#include "guidance/RestrictInteraction.h"
#include "guidance/SessionActionTracker.h"
#include "quests/DumbCondition.h"
#include "session/Session.h"
#include "world/simulation/Simulation.h"

namespace town {

std::shared_ptr<LockInput> LockInput::Create(const DictPtr& data, uint32_t id,
                                             ConditionPtr startConditions,
                                             uint32_t originatedFromQuest) {
    // The constructor is private, which std::make_shared cannot reach, hence the plain new.
    auto step = std::shared_ptr<LockInput>(new LockInput());
    step->Parse(data, id, std::move(startConditions), std::make_shared<DumbCondition>(0),
                originatedFromQuest);
    return step;
}

void LockInput::Handle(Session& session, SessionActionTracker& action) const {
    using R = RestrictInteraction;
    // Marked before the checks below, so a run without a world still counts as started, though it
    // locks nothing and OnDestroy then has nothing to undo.
    action.MarkStarted();
    Simulation* simulation = session.TheGame() ? session.TheGame()->simulation.get() : nullptr;
    // Offered again on a later pass (another trigger), it must not count the sentinels twice.
    if (activated || !simulation) return;
    R::AddWhitelistSimulated(*simulation, R::RESTRICT_SIM_ID);
    R::AddWhitelistExpansion(*simulation, R::RESTRICT_EXPANSION_ID);
    R::AddWhitelistElement(R::RESTRICT_ALL_UI_ELEMENT());
    activated = true;
}

void LockInput::OnDestroy(Game& game) const {
    using R = RestrictInteraction;
    if (!activated) return;
    // If the world is already gone only its two entries are skipped; the GUI entry must still go,
    // or the GUI would stay blocked.
    if (Simulation* simulation = game.simulation.get()) {
        R::RemoveWhitelistSimulated(*simulation, R::RESTRICT_SIM_ID);
        R::RemoveWhitelistExpansion(*simulation, R::RESTRICT_EXPANSION_ID);
    }
    R::RemoveWhitelistElement(R::RESTRICT_ALL_UI_ELEMENT());
    activated = false;
}

}  // namespace town
