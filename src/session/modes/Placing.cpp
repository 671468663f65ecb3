/*
 * Carries a bought object from the store into the placement mode within one update. Entering sets
 * up an empty screen and the callbacks; the update then acts on game->selected, which has to be
 * set by then, or else it only steps the world. PlayerCanAfford decides the branch: either
 * StartPlace picks a ground point and the object is warped there, or the object is taken out of
 * the world again and the store reopens.
 */
#include "session/modes/Placing.h"

#include <memory>
#include <string>

#include "content/Catalog.h"
#include "content/EntityManager.h"
#include "content/ResourceManager.h"
#include "economy/events/CommunityEventManager.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/screens/KXUIBuilder.h"
#include "guidance/GuidanceService.h"
#include "presentation/KXCamera.h"
#include "session/SessionSessionProperties.h"
#include "session/debug/DebugManager.h"
#include "session/modes/HardSpendConfirm.h"
#include "session/modes/Playing.h"
#include "world/grid/Terrain.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/Entity.h"

namespace town {

void Session::Placing::OnEnter(Session& session) {
    KXUIBuilder::MakeAndPushEmptyUI(&session, nullptr);
    KXUIBuilder::ReleaseTimebars();
    KXUIBuilder::ReleaseNamebars();
    // The play mode shows what the managers find once the placement is over.
    HardSpendConfirm::PostDialogsWhenNeeded(session);
    const std::shared_ptr<Game>& game = session.TheGame();
    if (!game) return;
    if (game->communityEventManager) {
        Session* const s = &session;
        // Only a mailbox entry is posted here, so a dialog found now cannot interrupt the
        // placement. Playing::OnEnter later replaces this callback with one that changes to
        // "ShowingDialog" directly.
        game->communityEventManager->DialogNeededCallback = [s] {
            s->AddAsyncResponse("dialogs_to_show", Value(true));
        };
    }
    if (game->services.guidance) game->services.guidance->EnableSimulationHandler(session, true);
}

bool Session::Placing::PlayerCanAfford(Session& session, const Simulated* simulated) {
    const std::shared_ptr<Game>& game = session.TheGame();
    if (!simulated || !simulated->Entity() || !game || !game->catalog || !game->resourceManager)
        return false;
    // A definition without a catalog price counts as not affordable, so OnUpdate undoes the
    // purchase.
    const CostPtr cost = game->catalog->GetCost(simulated->Entity()->DefinitionId());
    return cost && game->resourceManager->CanPay(cost);
}

platform::Vector2 Session::Placing::StartPlace(Session& session, const Simulated& simulated) {
    const int32_t did = simulated.Entity()->DefinitionId();
    // Checking takes the request out of the mailbox. That is why the leftovers are posted again
    // below, and why OnUpdate can call this method a second time after the throw.
    const Value posted = session.CheckAsyncRequest(PREPLACE_REQUEST_DICT);
    if (!posted.IsNull()) {
        const std::shared_ptr<PreplaceRequests> requests = posted.AsObject<PreplaceRequests>();
        if (!requests)
            throw InvalidCastException(std::string(PREPLACE_REQUEST_DICT) +
                                       " is no map of definition ids to ground points");
        const auto found = requests->find(did);
        const bool requested = found != requests->end();
        // The point is copied before the erase, which invalidates found. With requests for 12 and
        // 30 and did 12, the entry for 12 is erased, the map with 30 goes back and 12's point is
        // returned; with did 7 both go back and the view centre is used.
        const platform::Vector2 place = requested ? found->second : platform::Vector2();
        if (requested) requests->erase(found);
        if (!requests->empty()) session.AddAsyncResponse(PREPLACE_REQUEST_DICT, posted, false);
        if (requested) return place;
    }
    platform::Vector3 ground;
    if (session.TheCamera) {
        const platform::Ray ray =
            session.TheCamera->ScreenPointToRay(session.TheCamera->ScreenCenter());
        // When the ray misses the ground, the start falls back to the origin.
        if (!Terrain::ComputeIntersection(ray, ground)) ground = platform::Vector3();
    }
    // The ray meets the ground a hair off the tile lines (119.99995 for 120).
    const std::shared_ptr<Game>& game = session.TheGame();
    const Terrain* terrain = game && game->simulation ? game->simulation->Terrain() : nullptr;
    const std::shared_ptr<DebugManager>& debug = TheDebugManager();
    if (terrain && !(debug && debug->debugPlaceObjects))
        ground = terrain->CalculateNearestGridPosition(
            ground, simulated.Footprint().value_or(AlignedBox()));
    return platform::Vector2(ground.x, ground.y);
}

void Session::Placing::OnUpdate(Session& session) {
    Playing::StepWorld(session, true);
    const std::shared_ptr<Game>& game = session.TheGame();
    Simulated* selected = game ? game->selected : nullptr;
    if (!selected || !game->simulation) return;
    Simulation& world = *game->simulation;
    // The price is checked again here, before the object reaches the mode that takes the payment.
    if (PlayerCanAfford(session, selected)) {
        platform::Vector2 place;
        try {
            place = StartPlace(session, *selected);
        } catch (const InvalidCastException& ex) {
            // A malformed guidance request must not cost the purchase: it is reported and
            // dropped, and the object starts at the middle of the view.
            MVUtils::ErrorLog(Value("Session.Placing.OnUpdate - " + ex.Message() +
                                    "; placing at the view centre"));
            place = StartPlace(session, *selected);
        }
        selected->Warp(place, world);
        // Set before the change of state, so the next mode can already read it.
        session.properties->cameFromMarketplace = true;
        session.ChangeState("MoveBuildingInPlacement", true);
        return;
    }
    MVUtils::DebugLog(Value("You cannot afford that!"));
    // The id is copied while the object is still in the world, because the entity is destroyed by
    // id after RemoveSimulated, when selected must not be read any more.
    const Identity id = selected->Id();
    selected->SetFootprint(&world, false);
    world.RemoveSimulated(*selected);
    if (game->entities) game->entities->Destroy(id);
    session.ChangeState("Shopping", true);
    game->selected = nullptr;
}

}  // namespace town
