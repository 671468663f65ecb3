/*
 * Passes guidance requests on to the game's session action manager and sets or lifts the tutorial
 * lock. Calls that need the manager do nothing when the game has none. The lock consists of three
 * block-everything entries, one for GUI elements, one for expansions and one for world objects,
 * which ImposeTutorialLock adds and LiftTutorialLock removes. The last two belong to a simulation,
 * so without one only the GUI entry is touched.
 */
#include "guidance/GameGuidance.h"

#include <utility>

#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "guidance/RestrictInteraction.h"
#include "guidance/SessionActionManager.h"
#include "guidance/SessionActionSimulationHelper.h"
#include "guidance/SessionActionTracker.h"
#include "guidance/SessionActionUiHelper.h"
#include "world/simulation/Simulation.h"

namespace town {

void GameGuidance::Request(const std::shared_ptr<SessionActionTracker>& tracker,
                           const std::string& tag) {
    if (game_.sessionActionManager && tracker)
        game_.sessionActionManager->Request(tracker, game_, tag);
}

void GameGuidance::RequestStep(const std::shared_ptr<const SessionActionDefinition>& step) {
    // Each call wraps the step in a new tracker, so requesting the same step twice gives two
    // separate runs; unlike Request, it passes no tag.
    if (game_.sessionActionManager && step)
        game_.sessionActionManager->Request(std::make_shared<SessionActionTracker>(step), game_);
}

void GameGuidance::ObliterateTagged(const std::string& tag) {
    if (game_.sessionActionManager) game_.sessionActionManager->ObliterateAnyTagged(tag, game_);
}

// The id is the key under which RemoveHandler later clears this handler, so the caller has to keep
// it.
void GameGuidance::RegisterUiHandler(Session& session, const std::string& id,
                                     std::vector<std::shared_ptr<KXGUIScreen>> screens) {
    if (game_.sessionActionManager)
        game_.sessionActionManager->SetActionHandler(
            id, session, std::move(screens), &SessionActionUiHelper::HandleCommonSessionActions);
}

void GameGuidance::RemoveHandler(const std::string& id) {
    if (game_.sessionActionManager) game_.sessionActionManager->ClearActionHandler(id, game_);
}

void GameGuidance::EnableSimulationHandler(Session& session, bool enabled) {
    SessionActionSimulationHelper::EnableHandler(session, enabled);
}

// One entry already gone is only a warning: the quest that lifts the lock has started by now,
// and failing here would leave it half started.
void GameGuidance::LiftTutorialLock() {
    using R = RestrictInteraction;
    auto missing = [](const std::string& entry) {
        MVUtils::WarningLog(Value("Tutorial lock lifted without its block-everything " + entry));
    };
    // Each entry is looked up before it is removed, and a missing one does not stop the others
    // from being lifted.
    if (R::ContainsWhitelistElement(R::RESTRICT_ALL_UI_ELEMENT()))
        R::RemoveWhitelistElement(R::RESTRICT_ALL_UI_ELEMENT());
    else
        missing("GUI element");
    Simulation* simulation = game_.simulation.get();
    // The GUI entry is already gone at this point; with no simulation the other two are skipped
    // without a warning.
    if (!simulation) return;
    if (R::ContainsWhitelistExpansion(*simulation, R::RESTRICT_EXPANSION_ID))
        R::RemoveWhitelistExpansion(*simulation, R::RESTRICT_EXPANSION_ID);
    else
        missing("expansion entry");
    if (R::ContainsWhitelistSimulated(*simulation, R::RESTRICT_SIM_ID))
        R::RemoveWhitelistSimulated(*simulation, R::RESTRICT_SIM_ID);
    else
        missing("world object entry");
}

// Must add the same three entries that LiftTutorialLock removes: one added only here would outlast
// the lock, and one dropped here would cause a warning at each lift.
void GameGuidance::ImposeTutorialLock() {
    using R = RestrictInteraction;
    R::AddWhitelistElement(R::RESTRICT_ALL_UI_ELEMENT());
    Simulation* simulation = game_.simulation.get();
    if (!simulation) return;
    R::AddWhitelistExpansion(*simulation, R::RESTRICT_EXPANSION_ID);
    R::AddWhitelistSimulated(*simulation, R::RESTRICT_SIM_ID);
}

}  // namespace town
