/*
 * Handles a press on the accept button of a placement and keeps the button's look current. A press
 * is checked against the simulation first, then runs the callback posted in the session, and last
 * the control's own.
 */
#include "session/modes/AcceptPlacementControl.h"

#include <utility>

#include "gamestate/Game.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/GUISessionHooks.h"
#include "world/simulation/Simulation.h"

namespace town {

Session::AcceptPlacementControl::AcceptPlacementControl(std::function<void()> after) {
    Initialize([this](Session& session) { Click(session); }, std::move(after), "Accept");
}

void Session::AcceptPlacementControl::Click(Session& session) {
    const std::shared_ptr<DebugManager>& debug = Session::TheDebugManager();
    // A missing debug manager counts as free placement being off, so the check still applies.
    if (!debug || !debug->debugPlaceObjects) {
        const std::shared_ptr<Game>& game = session.TheGame();
        // Only a definite INVALID refuses the press; with no game, simulation or selection there
        // is nothing to test and the callbacks run.
        if (game && game->simulation && game->selected &&
            game->simulation->PlacementQuery(*game->selected, false) ==
                Simulation::Placement::RESULT::INVALID) {
            GUISessionHooks::Play(session.TheSoundEffectManager, "Cancel");
            return;
        }
    }
    RunPostedCallback(session, "InteractionStrip_AcceptCallback");
    if (callback) callback();
}

void Session::AcceptPlacementControl::DynamicUpdate(Session& session) {
    KXUIBuilder::UpdateAcceptPlacementButton(button.get(), &session);
}

}  // namespace town
