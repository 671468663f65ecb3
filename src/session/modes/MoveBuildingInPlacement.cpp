/*
 * Drives a placement from entry to accept or reject, for an object that the town does not hold
 * yet. Entry hooks the strip and the touch handler to this mode and records the object's start,
 * which the shared accept and deny code reads later. Touches then either drag the selected object
 * or, once the reject lock is lifted, hand over to the panning state; the flags in the session
 * properties carry the drag between events. Accepting branches on the object's origin, and that
 * must happen before the base accept, which clears the store flag.
 */
#include "session/modes/MoveBuildingInPlacement.h"

#include <memory>
#include <optional>
#include <string>

#include "content/Catalog.h"
#include "content/ResourceManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Features.h"
#include "gamestate/Game.h"
#include "gamestate/actions/MoveAction.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/KXGUIEvent.h"
#include "presentation/KXCamera.h"
#include "services/analytics/AnalyticsWrapper.h"
#include "services/analytics/KXAnalytics.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/InteractionStripMixin.h"
#include "session/modes/Playing.h"
#include "session/modes/Shopping.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/CompleteCommand.h"
#include "world/simulation/commands/EmployCommand.h"
#include "world/simulation/commands/ReturnCommand.h"
#include "world/simulation/entities/Entity.h"
#include "world/simulation/entities/ErectableDecorator.h"

namespace town {

namespace {

// Null both without a game and without a selection, so callers need a single test.
Simulated* Selected(const Session& session) {
    return session.TheGame() ? session.TheGame()->selected : nullptr;
}

// The diagnostic of a touch that cannot be handled: the line and a report tagged "error".
bool Refuse(Session& session, const char* message) {
    MVUtils::ErrorLog(Value(message));
    MVUtils::LogDump(&session, "error", nullptr, nullptr);
    // The constant result lets a check log and refuse in one return statement.
    return false;
}

}  // namespace

void Session::MoveBuildingInPlacement::OnEnter(Session& session) {
    SessionProperties& properties = *session.properties;
    m_bTouchBegan = false;
    // This callback and the two strip handlers below capture the mode itself, so the mode has to
    // outlive the screen and the strip's handlers.
    properties.editingHud = KXUIBuilder::MakeAndPushEmptyUI(
        &session, [this](KXGUIEvent& evt, Session* at) { HandleKXGUIEvent(evt, *at); });
    // The strip is shown only for an object whose current interaction state offers controls; the
    // handlers below are set either way.
    if (Simulated* selected = Selected(session)) {
        const ControlSetPtr controls = selected->InteractionState().Controls();
        if (controls && !controls->empty()) interactionStrip->ActivateOnSelected(session);
    }
    // The state change belongs to this handler and not to AcceptPlacement, which only settles the
    // object. A caller that accepts by another route has to leave the mode itself.
    interactionStrip->SetAcceptHandler(session, [this](Session& at) {
        // A blocked place refuses here too: a guidance mock click skips the Accept control.
        if (!IsValidLocationForSelected(at)) {
            Playing::PlaySound(at, std::string("Cancel"));
            return;
        }
        AcceptPlacement(at);
        // The deny paths that leave for the store or the inventory set the same pair before their
        // own state change. It comes after the accept, which still reads the old position.
        at.properties->waitToDecidePlacement = true;
        at.properties->preMovePositionSet = false;
        at.ChangeState("Playing", true);
    });
    interactionStrip->SetRejectHandler(session, [this](Session& at) { DenyPlacement(at); });
    // While the feature is unavailable the player can only accept, so the reject button is off
    // from the start. The same feature decides in TouchMoved whether the view may be panned.
    if (!FeatureAvailable(session, Features::FEATURE_MOVE_REJECT_LOCK))
        interactionStrip->EnableRejectButton(session, false);
    // DenyPlacement restores this position and flip, and the base accept measures the old box from
    // the position. Both are recorded before the base's entry runs.
    if (Simulated* selected = Selected(session)) {
        properties.preMovePosition = selected->Position();
        properties.preMoveFlip = selected->Flip();
    }
    // False during the setup above, so a move event arriving meanwhile is dropped by TouchMoved.
    // From here on a finger still down from the previous screen is followed without a new Begin.
    m_bTouchBegan = true;
    MoveBuilding::OnEnter(session);
}

// Each test relies on the one before it, so the order matters: game, then selection, then entity
// and id. HandleKXGUIEvent runs it for every event, which is why the touch methods use the game
// without testing it again.
bool Session::MoveBuildingInPlacement::CanHandle(Session& session) {
    const std::shared_ptr<Game>& game = session.TheGame();
    if (!game) return Refuse(session, "Should not be in MoveBuildingInPlacement w/out a game!");
    if (!game->selected)
        return Refuse(session, "Should not be in MoveBuildingInPlacement w/out a selected sim!");
    if (!game->selected->Entity() || !game->selected->Id().HasText())
        return Refuse(session, "Should not be in MoveBuildingInPlacement w/out a selected sim id!");
    return true;
}

void Session::MoveBuildingInPlacement::HandleKXGUIEvent(KXGUIEvent& evt, Session& session) {
    if (!CanHandle(session)) return;
    SessionProperties& properties = *session.properties;
    switch (GroupOf(evt.type)) {
        case TouchGroup::Begin: {
            Simulated* hit = EditableUnderTouch(session, evt.position);
            properties.isInteractionStripActive = true;
            properties.isDraggingBuilding = false;
            m_bTouchBegan = true;
            // TouchMoved measures the pan threshold from this point, not from the previous event,
            // so a slow movement adds up until it counts.
            properties.moveDragStart = evt.position;
            // A drag starts only on the selected object itself. A touch on empty ground or on
            // another editable object leaves the drag flag false, and moving it far enough can
            // become a pan.
            if (hit && hit == Selected(session) && !RightButtonDown(evt)) {
                properties.isDraggingBuilding = true;
                session.AddAsyncResponse(OVERRIDE_DRAG,
                                         Value::FromObject(std::make_shared<bool>(true)));
            }
            // Posts a copy, since evt is only a reference that belongs to the caller. TouchEnded
            // asks for the entry again when the touch ends.
            session.AddAsyncResponse(PANNING_EVENT,
                                     Value::FromObject(std::make_shared<KXGUIEvent>(evt)), false);
            break;
        }
        case TouchGroup::End:
            TouchEnded(session, evt);
            break;
        // A finger held still keeps running drag steps, so the drag does not depend on new
        // movement.
        case TouchGroup::Stay:
            if (!properties.startedTouchOnEmptySpace && properties.isDraggingBuilding) {
                const Value drag = session.CheckAsyncRequest(OVERRIDE_DRAG);
                if (!drag.IsNull())
                    DragStep(session, drag, evt.position, userCameraActive,
                             FeatureAvailable(session, Features::FEATURE_MOVE_REJECT_LOCK));
            }
            break;
        case TouchGroup::Move:
            TouchMoved(session, evt);
            break;
        case TouchGroup::Ignored:
            break;
    }
}

// Finishes the touch in two independent parts: the snap for a touch that began, then the return of
// the camera for a drag that moved the view. The drag flags are read in both and so are cleared
// last.
void Session::MoveBuildingInPlacement::TouchEnded(Session& session, KXGUIEvent& evt) {
    SessionProperties& properties = *session.properties;
    if (m_bTouchBegan) {
        if (properties.isDraggingBuilding) {
            // The answer is dropped on purpose: the snap below needs only the final touch
            // position.
            session.CheckAsyncRequest(OVERRIDE_DRAG);
            SnapSelectedToInputPosition(session, evt.position, true, true);
        }
        session.CheckAsyncRequest(PANNING_EVENT);
        m_bTouchBegan = false;
    }
    if (userCameraActive) {
        userCameraActive = false;
        if (properties.isDraggingBuilding) {
            if (session.TheCamera)
                session.TheCamera->SetEnableUserInput(false, true, interactionStrip->StripPosition);
        } else {
            if (session.TheCamera)
                session.TheCamera->SetEnableUserInput(false, false, platform::Vector3());
            // Panning switches the buttons off together with this flag, so they are switched on
            // again only when the flag says they are off.
            if (!properties.isInteractionStripActive) {
                properties.isInteractionStripActive = true;
                interactionStrip->EnableButtons(session, true);
            }
            interactionStrip->OnUpdate(session);
        }
    }
    properties.waitToDecidePlacement = false;
    properties.isDraggingBuildingAndScreen = false;
    properties.isDraggingBuilding = false;
}

// Dragging has priority over panning: a posted drag on the selected object ends the method before
// the pan threshold is looked at.
void Session::MoveBuildingInPlacement::TouchMoved(Session& session, KXGUIEvent& evt) {
    SessionProperties& properties = *session.properties;
    if (!m_bTouchBegan) return;
    const bool unlocked = FeatureAvailable(session, Features::FEATURE_MOVE_REJECT_LOCK);
    const Value drag = session.CheckAsyncRequest(OVERRIDE_DRAG);
    if (!drag.IsNull() && properties.isDraggingBuilding) {
        DragStep(session, drag, evt.position, userCameraActive, unlocked);
        return;
    }
    // Before the lock is lifted dragging away from the object moves neither it nor the view.
    if (!unlocked || !BeyondPanThreshold(properties.moveDragStart, evt.position)) return;
    properties.waitToDecidePlacement = true;
    session.ChangeState("MoveBuildingPanningInPlacement", true);
    // The flag keeps the buttons from being switched off twice and tells the end of a touch to
    // bring them back.
    if (properties.isInteractionStripActive) {
        interactionStrip->EnableButtons(session, false);
        properties.isInteractionStripActive = false;
    }
}

// BuildPurchase charges and ReportPlacement reports through this one lookup, so both use the same
// price. A missing or non-integer "did" gives null, as does a missing catalog.
CostPtr Session::MoveBuildingInPlacement::CatalogCost(Session& session, Simulated& selected) {
    const std::shared_ptr<Game>& game = session.TheGame();
    Value did;
    if (!game || !game->catalog || !selected.Invariable().TryGetValue("did", did) ||
        !did.IsInteger())
        return nullptr;
    return game->catalog->GetCost(did.AsInt32());
}

// Requires a game, which AcceptPlacement has checked. An object without an entity is reported with
// an empty name and definition 0. The item placement is logged for both origins, while the hook
// after it gets a price only for store objects.
void Session::MoveBuildingInPlacement::ReportPlacement(Session& session, Simulated& selected,
                                                       bool fromInventory) {
    Game& game = *session.TheGame();
    const EntityPtr& entity = selected.Entity();
    const std::string name = entity ? entity->BlueprintName().value_or("") : std::string();
    const int32_t did = entity ? entity->DefinitionId() : 0;
    const CostPtr cost = CatalogCost(session, selected);
    AnalyticsWrapper::LogItemPlacement(game, name, did, cost, fromInventory, true);
    if (!session.Analytics) return;
    if (fromInventory) {
        session.Analytics->LogPlacementFromInventory(name, PlayerLevel(session));
        return;
    }
    // The reported cost is the premium amount when the cost holds one, else the soft amount.
    int32_t amount = 0;
    // With 5 hard and 200 soft in the cost, the report says 5 and premium; with 200 soft alone,
    // 200 and not premium; with neither or no cost, 0 and not premium.
    bool premium = false;
    if (cost && cost->ResourceAmounts()) {
        const AmountMap& amounts = *cost->ResourceAmounts();
        if (auto it = amounts.find(ResourceManager::HARD_CURRENCY); it != amounts.end()) {
            premium = true;
            amount = it->second;
        } else if (auto soft = amounts.find(ResourceManager::SOFT_CURRENCY);
                   soft != amounts.end()) {
            amount = soft->second;
        }
    }
    // Both ends count: 2000 and 2999 are decorations, 1999 and 3000 are not.
    const bool decoration = did >= 2000 && did <= 2999;
    session.Analytics->LogPlacement(name, amount, decoration, premium, PlayerLevel(session),
                                    session.framerateWatcher.Framerate());
}

// Requires a game with a simulation. The worker is employed at once, and the completion of the
// building, the completion of the worker and his return share one delay. Payment and report do not
// depend on a worker being found.
void Session::MoveBuildingInPlacement::BuildPurchase(Session& session, Simulated& selected) {
    const std::shared_ptr<Game>& game = session.TheGame();
    Simulation& world = *game->simulation;
    const std::shared_ptr<Simulated> worker = world.SpawnWorker(selected);
    if (worker) {
        world.Router().Send(EmployCommand::Create(Identity::Null(), selected.Id(), worker->Id()));
        // An object without a construction stage gets a delay of 0.
        const uint64_t buildTime = selected.HasEntity<ErectableDecorator>()
                                       ? selected.GetEntity<ErectableDecorator>()->ErectionTime()
                                       : 0;
        world.Router().Send(CompleteCommand::Create(Identity::Null(), selected.Id()), buildTime);
        world.Router().Send(CompleteCommand::Create(selected.Id(), worker->Id()), buildTime);
        world.Router().Send(ReturnCommand::Create(selected.Id(), worker->Id()), buildTime);
    }
    // Without a catalog cost nothing is charged, and the placement still counts as a purchase
    // below.
    if (const CostPtr cost = CatalogCost(session, selected); cost && game->resourceManager)
        game->resourceManager->Apply(cost, *game);
    ReportPlacement(session, selected, false);
    session.properties->storeVisitSinceLastPurchase = 0;
    Shopping::FireFinishShoppingEvent(session);
}

void Session::MoveBuildingInPlacement::AcceptPlacement(Session& session) {
    SessionProperties& properties = *session.properties;
    // A blocked place changes nothing, as the Accept control refuses it.
    if (!IsValidLocationForSelected(session)) {
        Playing::PlaySound(session, std::string("Cancel"));
        return;
    }
    const std::shared_ptr<Game>& game = session.TheGame();
    Simulated* selected = game ? game->selected : nullptr;
    if (selected && game->simulation) {
        Simulation& world = *game->simulation;
        Value sound;
        // The object's own sound wins only when it is a string; otherwise the common one plays.
        const bool own =
            selected->Invariable().TryGetValue("accept_placement_sound", sound) && sound.IsString();
        Playing::PlaySound(session, own ? sound.AsString() : std::string("PlaceBuilding"));
        // The store is tested before the inventory, in the same order as DenyPlacement, so accept
        // and reject agree on the origin.
        if (properties.cameFromMarketplace) {
            BuildPurchase(session, *selected);
        } else if (WasFromInventory(session)) {
            // Stored before the completion is sent, so whatever handles that command finds the
            // pairs already on the object.
            selected->Variable().SetItem("associated_entities",
                                         session.CheckAsyncRequest("AssociatedEntities"));
            world.Router().Send(CompleteCommand::Create(Identity::Null(), selected->Id()));
            session.CheckAsyncRequest("FromInventory");
            ReportPlacement(session, *selected, true);
        } else if (world.ModifyGameStateSimulated) {
            // Reached by an object from neither source; with no hook installed no move is
            // recorded, and the base accept still runs.
            world.ModifyGameStateSimulated(*selected,
                                           std::make_shared<MoveAction>(*selected, std::nullopt));
        }
    }
    // Last, because it clears cameFromMarketplace, which the branches above read.
    MoveBuilding::AcceptPlacement(session);
}

}  // namespace town
