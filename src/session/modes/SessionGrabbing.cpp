// Picking a world object up to move it in the edit mode, for the play mode's long press.
#include <memory>
#include <optional>
#include <vector>

#include "gamestate/Game.h"
#include "gui/toolkit/KXGUIEvent.h"
#include "session/Session.h"
#include "session/modes/PushForPlacementHelper.h"
#include "world/grid/Scene.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"

namespace town {

// Turns a press into a grabbed object through three overloads that narrow the input step by step:
// screen position to ray, ray to hits, hits to the first one. The last overload decides, and it
// alone changes state: it publishes the event, sets the selection and pushes the placement
// confirmation. Its checks all come first, so a false result means none of those three happened.
bool Session::TryGrabSimulated(Session& session, const KXGUIEvent& evt) {
    const std::shared_ptr<Game>& game = session.TheGame();
    if (!game || !game->simulation || !game->simulation->Scene() || !session.TheCamera)
        return false;
    const std::optional<platform::Ray> ray = ScreenRay(*session.TheCamera, evt.position);
    if (!ray) return false;
    // No whitelist narrowing here: the last overload refuses every grab under a whitelist.
    std::vector<Simulated*> found;
    game->simulation->Scene()->Find(*ray, found);
    return TryGrabSimulated(session, found, evt);
}

bool Session::TryGrabSimulated(Session& session, const std::vector<Simulated*>& candidates,
                               const KXGUIEvent& evt) {
    // Only the first hit counts. If it can't be grabbed, the ones behind it are not tried.
    if (candidates.empty() || !candidates.front()) return false;
    return TryGrabSimulated(session, *candidates.front(), evt);
}

bool Session::TryGrabSimulated(Session& session, Simulated& candidateSimulated,
                               const KXGUIEvent& evt) {
    const std::shared_ptr<Game>& game = session.TheGame();
    if (!game || !candidateSimulated.InteractionState().IsGrabbable()) return false;
    if (game->simulation && game->simulation->Whitelisted()) return false;
    // The event is copied to the heap because the caller's reference may end before the response
    // is read.
    session.AddAsyncResponse("CurrentGuiEventInfo",
                             Value::FromObject(std::make_shared<KXGUIEvent>(evt)));
    game->selected = &candidateSimulated;
    PushForPlacementHelper::PushPlacementConfirmation(session, &candidateSimulated);
    return true;
}

}  // namespace town
