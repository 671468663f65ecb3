/*
 * Takes the clear cost from the player's resources, tells the debris through the command router to
 * start clearing, hands a record of the start to the simulation and requests the change back to
 * play. OnEnter passes the game's selection to Purchase, and the accept action of the
 * insufficient-resources dialog calls it again, so both routes run the same checks and the same
 * order of steps.
 */
#include "session/modes/Clearing.h"

#include <memory>
#include <string>

#include "content/Cost.h"
#include "content/ResourceManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/DebrisStartAction.h"
#include "services/analytics/KXAnalytics.h"
#include "session/modes/ModeStep.h"
#include "session/modes/Playing.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/ClearCommand.h"
#include "world/simulation/entities/ClearableDecorator.h"
#include "world/simulation/entities/Entity.h"

namespace town {

void Session::Clearing::OnEnter(Session& session) {
    const std::shared_ptr<Game>& game = session.TheGame();
    if (game && game->selected) Purchase(session, *game->selected);
}

void Session::Clearing::OnUpdate(Session& session) { ModeStep::StepWorld(session, false); }

void Session::Clearing::HandleKXGUIEvent(KXGUIEvent&, Session&) {}

void Session::Clearing::Purchase(Session& session, Simulated& debris) {
    // Held by value, so the game outlives the calls made on its parts below.
    const std::shared_ptr<Game> game = session.TheGame();
    const std::shared_ptr<ClearableDecorator> clearable = debris.GetEntity<ClearableDecorator>();
    if (!game || !game->resourceManager || !game->simulation || !clearable) return;
    ResourceManager& resources = *game->resourceManager;
    const CostPtr cost = clearable->ClearCost();
    const std::string name = debris.Entity()->BlueprintName().value_or("");
    if (resources.CanPay(cost)) {
        resources.Apply(cost, *game);
        Simulation& world = *game->simulation;
        world.Router().Send(ClearCommand::Create(Identity::Null(), debris.Id()));
        // The hook is optional: without it the clearing is sent but not recorded. The action
        // carries an absolute end time: at epoch time 1000 with a clear time of 60 it gets 1060.
        if (world.ModifyGameStateSimulated)
            world.ModifyGameStateSimulated(
                debris, std::make_shared<DebrisStartAction>(
                            debris.Id(), MVUtils::EpochTime() + clearable->ClearTime(), cost));
        session.ChangeState("Playing", false);
        // A null cost is logged as 0.
        if (session.Analytics)
            session.Analytics->LogClearDebris(
                name, cost ? cost->AmountOf(ResourceManager::SOFT_CURRENCY) : 0,
                resources.PlayerLevelAmount());
        return;
    }
    Playing::PlaySound(session, std::string("Error"));
    // The dialog's actions run after this call has returned, so they capture the session pointer
    // and the identity by value, not the reference parameters.
    Session* const s = &session;
    // The debris is held by the world; the retry finds it again by its identity, so a debris
    // gone in the meantime is not touched.
    const Identity id = debris.Id();
    Session::InsufficientResourcesHandler(
        session, "clear " + name, debris.Entity()->DefinitionId(),
        [s, id] {
            // The game is read anew when the player accepts, not taken from the first attempt.
            const std::shared_ptr<Game>& now = s->TheGame();
            Simulated* found =
                now && now->simulation ? now->simulation->FindSimulated(id) : nullptr;
            if (found) Purchase(*s, *found);
            s->ChangeState("Playing", true);
        },
        [s] { s->ChangeState("Playing", true); }, cost);
}

}  // namespace town
