/*
 * Turns touches in edit mode into a drag of the selected object, a pan of the camera or a switch
 * to another object. The start of a touch is classified by what lies under it, moves then drag or
 * pan, and the end acts on taps and resets the flags of the touch. A drag continues only while a
 * value is posted under OVERRIDE_DRAG, which DragStep puts back after each read. The strip's
 * accept and reject buttons settle the move and change the mode; accepting a changed place also
 * produces a move action and an analytics report.
 */
#include "session/modes/MoveBuildingInEdit.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "gamestate/Features.h"
#include "gamestate/Game.h"
#include "gamestate/actions/MoveAction.h"
#include "gui/screens/KXUIBuilder.h"
#include "gui/toolkit/KXGUIEvent.h"
#include "platform/engine/EngineHost.h"
#include "platform/engine/Ray.h"
#include "platform/engine/input/Input.h"
#include "presentation/KXCamera.h"
#include "services/analytics/KXAnalytics.h"
#include "session/SessionSessionProperties.h"
#include "session/modes/InteractionStripMixin.h"
#include "session/modes/Playing.h"
#include "session/modes/SelectionPrioritizer.h"
#include "world/grid/Terrain.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/CompleteCommand.h"
#include "world/simulation/entities/Entity.h"
#include "world/simulation/entities/StructureDecorator.h"

namespace town {

namespace {

Simulated* Selected(const Session& session) {
    return session.TheGame() ? session.TheGame()->selected : nullptr;
}

}  // namespace

bool Session::MoveBuilding::RightButtonDown(const KXGUIEvent& evt) {
    // The event itself is asked first, then the host's mouse state, where button 1 is the right
    // one. Without a host only the event counts.
    if (evt.fingerId == Quen::ZNEvent::MOUSE_RIGHT) return true;
    platform::EngineHost* host = platform::EngineHost::Current();
    return host && host->input().State().GetMouseButtonDown(1);
}

Simulated* Session::MoveBuilding::EditableUnderTouch(Session& session, platform::Vector2 position) {
    const std::shared_ptr<Game>& game = session.TheGame();
    if (!game || !game->simulation || !session.TheCamera) return nullptr;
    const SimulatedFilter filter = EditableFilter();
    platform::Ray ray;
    // The current selection wins whenever the touch hits it, whatever the priorities of the
    // objects around it, so an overlapped object can still be dragged.
    if (Simulated* selected = FindAlreadySelected(filter, *game->simulation, *session.TheCamera,
                                                  position, ray, game->selected))
        return selected;
    SelectionPrioritizer prioritizer(session.TheCamera->SceneCamera());
    return FindBestSimulatedUnderPoint(prioritizer, filter, *game->simulation, *session.TheCamera,
                                       position, ray);
}

void Session::MoveBuildingInEdit::OnEnter(Session& session) {
    SessionProperties& properties = *session.properties;
    // Makes the first touch end count as the end of a drag even if nothing was dragged; a pan or
    // that touch end clears it.
    properties.firstEntered = true;
    // A finger may already be down, but its touch did not begin in this mode. TouchMoved uses this
    // to adopt such a touch.
    m_bTouchBegan = false;
    Session* const s = &session;
    // The HUD's handlers run after this method returns, so they hold this mode and a plain session
    // pointer, and both must still exist when a button is pressed.
    std::shared_ptr<KXGUIStandardScreen> hud = KXUIBuilder::MakeAndPushEditHud(
        s, [this](KXGUIEvent& evt, Session* at) { HandleKXGUIEvent(evt, *at); },
        [s] { OpenInventoryFromEdit(*s, true); }, [s] { s->ChangeState("Options", true); },
        [s] { s->ChangeState("Playing", true); }, [s] { s->ChangeState("Paving", true); });
    properties.editingHud = KXUIBuilder::HudScreen(hud);
    KXUIBuilder::EnableHudFullHiding(properties.editingHud.get(), false);
    KXUIBuilder::SetHudChildActive(hud.get(), "community_event", false);
    AdornMovementVisuals(session);
    UpdateMovementBookkeeping(session);
    properties.startedTouchOnEmptySpace = false;
    LoadInteractionStrip(session);
    interactionStrip->EnableRejectButton(
        session, FeatureAvailable(session, Features::FEATURE_MOVE_REJECT_LOCK));
    // The base entry comes last: it may replay a held touch into HandleKXGUIEvent, which relies on
    // the flags and strip prepared above, and it passes editingHud to the guidance.
    MoveBuilding::OnEnter(session);
}

void Session::MoveBuildingInEdit::OnLeave(Session& session) {
    // Switches full hiding back on, which OnEnter turned off for the time of the move.
    KXUIBuilder::EnableHudFullHiding(session.properties->editingHud.get(), true);
    MoveBuilding::OnLeave(session);
}

bool Session::MoveBuildingInEdit::StoodInTown(Session& session) {
    return !WasFromInventory(session) && !session.properties->cameFromMarketplace;
}

void Session::MoveBuildingInEdit::LoadInteractionStrip(Session& session) {
    // An object from the inventory or the store leads back to play, one already in the town to
    // editing. The handlers copy the name, so the answer stays fixed until the strip is loaded
    // again.
    const bool elsewhere = WasFromInventory(session) || session.properties->cameFromMarketplace;
    const std::string next = elsewhere ? "Playing" : "Editing";
    auto finish = [next](Session& at) {
        // The button has already settled the placement, so this stops OnLeave from deciding it a
        // second time. Clearing the next flag lets the following move record its own start. Both
        // must be set before the state changes.
        at.properties->waitToDecidePlacement = true;
        at.properties->preMovePositionSet = false;
        at.ChangeState(next, true);
    };
    interactionStrip->SetAcceptHandler(session, [this, finish](Session& at) {
        AcceptPlacement(at);
        finish(at);
    });
    interactionStrip->SetRejectHandler(session, [this, finish](Session& at) {
        DenyPlacement(at);
        finish(at);
    });
}

void Session::MoveBuildingInEdit::DeactivateInteractionStrip(Session& session) {
    interactionStrip->Deactivate(session);
}

void Session::MoveBuildingInEdit::HandleKXGUIEvent(KXGUIEvent& evt, Session& session) {
    SessionProperties& properties = *session.properties;
    switch (GroupOf(evt.type)) {
        case TouchGroup::Begin:
            TouchBegan(session, evt);
            break;
        case TouchGroup::End:
            TouchEnded(session, evt);
            break;
        case TouchGroup::Stay:
            if (!properties.startedTouchOnEmptySpace && properties.isDraggingBuilding) {
                // A resting finger sends no moves, so stay events keep the object under it while
                // the camera follows. With nothing posted, no drag is under way.
                const Value drag = session.CheckAsyncRequest(OVERRIDE_DRAG);
                if (!drag.IsNull()) DragStep(session, drag, evt.position, userCameraActive, true);
            }
            break;
        case TouchGroup::Move:
            TouchMoved(session, evt);
            break;
        case TouchGroup::Ignored:
            break;
    }
}

void Session::MoveBuildingInEdit::TouchBegan(Session& session, KXGUIEvent& evt) {
    SessionProperties& properties = *session.properties;
    properties.isDraggingBuildingAndScreen = false;
    properties.isInteractionStripActive = true;
    m_bTouchBegan = true;
    properties.moveDragStart = evt.position;
    Simulated* hit = EditableUnderTouch(session, evt.position);
    if (hit) {
        properties.startedTouchOnEmptySpace = false;
        // Shared ownership keeps the touched object alive until the touch ends, when it may become
        // the selection.
        clickedSim = hit->shared_from_this();
    } else {
        properties.startedTouchOnEmptySpace = true;
    }
    // Only the object that is already selected can be dragged. A touch on another one waits for
    // TouchEnded, which switches to it if the touch was a tap.
    properties.isDraggingBuilding = hit && hit == Selected(session) && !RightButtonDown(evt);
    // The readers in this mode test only whether a value is present, not what it holds.
    if (properties.isDraggingBuilding)
        session.AddAsyncResponse(OVERRIDE_DRAG, Value::FromObject(std::make_shared<bool>(true)));
    // A copy of the event is kept, since the touch may turn into a pan only several events later.
    session.AddAsyncResponse(PANNING_EVENT, Value::FromObject(std::make_shared<KXGUIEvent>(evt)),
                             false);
}

void Session::MoveBuildingInEdit::SwitchToClicked(Session& session) {
    SessionProperties& properties = *session.properties;
    const std::shared_ptr<Game>& game = session.TheGame();
    interactionStrip->EnableButtons(session, true);
    // The old object's move is settled while it is still the selection; after the assignment below
    // this would act on the new one.
    if (!properties.waitToDecidePlacement) DecideForSelectedBuilding(session);
    properties.waitToDecidePlacement = false;
    CleanupMovementVisuals(session);
    if (Simulated* previous = Selected(session)) {
        previous->SetAlpha(1.0f);
        previous->SetFootprintVisible(false);
    }
    if (!game) return;
    game->selected = clickedSim.get();
    if (clickedSim) {
        Playing::PlaySound(session, clickedSim->Entity()->SoundOnSelect());
        clickedSim->Bounce();
    }
    AdornMovementVisuals(session);
    // Records the new object's own place as the start, replacing that of the object just left.
    UpdateMovementBookkeeping(session);
    LoadInteractionStrip(session);
    // TouchEnded, which calls this, tests the flag right afterwards and so treats the new object
    // as freshly picked up.
    properties.firstEntered = true;
}

void Session::MoveBuildingInEdit::TouchEnded(Session& session, KXGUIEvent& evt) {
    (void)evt;
    SessionProperties& properties = *session.properties;
    // The camera flag is set by both drags and pans, so a touch that ends without it was a tap. On
    // empty ground a tap leaves for editing, on another object it switches to that one.
    if (m_bTouchBegan && !userCameraActive) {
        m_bTouchBegan = false;
        if (properties.startedTouchOnEmptySpace) {
            // Both values are read only to remove them, so that no later mode finds a drag or pan
            // that is over.
            session.CheckAsyncRequest(OVERRIDE_DRAG);
            session.CheckAsyncRequest(PANNING_EVENT);
            session.ChangeState("Editing", true);
        } else if (!properties.isDraggingBuilding) {
            SwitchToClicked(session);
        }
    }
    if (userCameraActive || properties.firstEntered) {
        userCameraActive = false;
        if (properties.isDraggingBuilding || properties.firstEntered) {
            properties.isDraggingBuilding = true;
            if (session.TheCamera) {
                session.TheCamera->SetEnableUserInput(false, true, interactionStrip->StripPosition);
                if (properties.firstEntered)
                    session.TheCamera->ChangeState(KXCamera::State::Dragging);
            }
        } else {
            if (session.TheCamera)
                session.TheCamera->SetEnableUserInput(false, false, platform::Vector3());
            // The pan switched the buttons off, so they come back when it ends.
            if (!properties.isInteractionStripActive) {
                properties.isInteractionStripActive = true;
                interactionStrip->EnableButtons(session, true);
            }
            interactionStrip->OnUpdate(session);
        }
    }
    // A pan sets this flag to hold the decision open. With the touch over, leaving the mode
    // settles the placement again.
    properties.waitToDecidePlacement = false;
    properties.isDraggingBuildingAndScreen = false;
    properties.isDraggingBuilding = false;
    properties.firstEntered = false;
}

void Session::MoveBuildingInEdit::TouchMoved(Session& session, KXGUIEvent& evt) {
    SessionProperties& properties = *session.properties;
    if (!m_bTouchBegan) {
        // The touch began before the mode, as with the long press that grabbed the object.
        properties.isDraggingBuildingAndScreen = false;
        properties.isInteractionStripActive = true;
        m_bTouchBegan = true;
        if (Simulated* selected = Selected(session)) {
            properties.startedTouchOnEmptySpace = false;
            clickedSim = selected->shared_from_this();
            properties.isDraggingBuilding = true;
            session.AddAsyncResponse(OVERRIDE_DRAG, Value::FromObject(std::make_shared<bool>(true)),
                                     false);
        }
    }
    // A drag uses up the event. If no drag value is posted, the move falls through to the pan
    // check below.
    if (!properties.startedTouchOnEmptySpace && properties.isDraggingBuilding) {
        const Value drag = session.CheckAsyncRequest(OVERRIDE_DRAG);
        if (!drag.IsNull()) {
            DragStep(session, drag, evt.position, userCameraActive, true);
            return;
        }
    }
    // A slight slip of the finger stays a tap: from (100, 100) to (110, 110) is 100 + 100 = 200
    // against a limit of 400, so nothing happens.
    if (!BeyondPanThreshold(properties.moveDragStart, evt.position)) return;
    // Leaving the mode in the middle of a pan must not accept or deny the place.
    properties.waitToDecidePlacement = true;
    Simulated* selected = Selected(session);
    if (selected) {
        const ControlSetPtr controls = selected->InteractionState().Controls();
        if (controls && !controls->empty() && !selected->InteractionState().IsEditable())
            interactionStrip->ActivateOnSelected(session);
        selected->SetFootprintVisible(true);
    }
    userCameraActive = true;
    if (session.TheCamera) {
        session.TheCamera->SetEnableUserInput(true, properties.isDraggingBuilding,
                                              platform::Vector3());
    }
    // The first move past the threshold starts the camera's drag; later moves of the same touch
    // find the mailbox empty and pass through.
    HandPanningEventToCamera(session);
    if (properties.isInteractionStripActive) {
        interactionStrip->EnableButtons(session, false);
        properties.isInteractionStripActive = false;
    }
    // Otherwise the end of this pan would be handled as the end of a drag.
    properties.firstEntered = false;
}

void Session::MoveBuildingInEdit::AcceptPlacement(Session& session) {
    SessionProperties& properties = *session.properties;
    Playing::PlaySound(session, std::string("EditModePlace"));
    const std::shared_ptr<Game>& game = session.TheGame();
    Simulated* selected = game ? game->selected : nullptr;
    if (selected && game->simulation) {
        Simulation& world = *game->simulation;
        if (WasFromInventory(session)) {
            // The entities that belong to the object are stored on it before the command is sent,
            // so they are present when the command is handled.
            selected->Variable().SetItem("associated_entities",
                                         session.CheckAsyncRequest("AssociatedEntities"));
            world.Router().Send(CompleteCommand::Create(Identity::Null(), selected->Id()));
        } else if (selected->Position() != properties.preMovePosition ||
                   selected->Flip() != properties.preMoveFlip) {
            // Reached only when the position or the flip has changed, so accepting an object on
            // the spot creates no move action and no report.
            if (world.ModifyGameStateSimulated)
                world.ModifyGameStateSimulated(
                    *selected, std::make_shared<MoveAction>(*selected, std::nullopt));
            selected->Animate(world);
            // The reported distance is the straight line in grid cells: 3 cells one way and 4 the
            // other give 5, and a flip on the spot gives 0.
            const GridPosition cells = Terrain::ComputeGridPosition(selected->Position()) -
                                       Terrain::ComputeGridPosition(properties.preMovePosition);
            const float distance =
                std::hypot(static_cast<float>(cells.X()), static_cast<float>(cells.Y()));
            // An object new to the town has no obstacle flags at its starting box, and clearing
            // there could free cells held by something else. Inventory objects took the branch
            // above, so here the check holds back those from the store.
            if (selected->HasEntity<StructureDecorator>() && StoodInTown(session))
                ClearOldBox(session, *selected);
            if (session.Analytics)
                session.Analytics->LogMoveObject(selected->Entity()->BlueprintName().value_or(""),
                                                 distance, PlayerLevel(session),
                                                 session.framerateWatcher.Framerate());
        }
    }
    // Runs whichever branch was taken, also for an object that did not move.
    MoveBuilding::AcceptPlacement(session);
}

}  // namespace town
