/*
 * Carries the selected object over the grid: a touch is cast through the camera onto the ground,
 * the object is warped there, and on each update its place is tested and coloured. Entering
 * records the starting place in the session's properties; leaving settles the move unless
 * waitToDecidePlacement is set. The blocking objects and the touch that began a pan travel through
 * the session's mailbox, where a read takes the value out, so code that needs it again must post
 * it back. Concrete modes supply the touch handling.
 */
#include "session/modes/MoveBuilding.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "economy/events/CommunityEventManager.h"
#include "economy/features/UnlockService.h"
#include "economy/rewards/ItemDropManager.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gamestate/Features.h"
#include "gamestate/Game.h"
#include "gui/toolkit/KXGUIEvent.h"
#include "guidance/GuidanceService.h"
#include "platform/engine/Ray.h"
#include "presentation/KXCamera.h"
#include "quests/QuestManager.h"
#include "session/SessionSessionProperties.h"
#include "session/debug/DebugManager.h"
#include "session/modes/InteractionStripMixin.h"
#include "session/modes/Playing.h"
#include "world/grid/Terrain.h"
#include "world/simulation/InteractionState.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/commands/CompleteCommand.h"
#include "world/simulation/entities/Entity.h"
#include "world/simulation/entities/StructureDecorator.h"

namespace town {

namespace {

using TouchGroup = Session::MoveBuilding::TouchGroup;

// The event types by group, a row a type.
// clang-format off
constexpr TouchGroup kTouchGroups[] = {
    TouchGroup::Ignored,  // NULL
    TouchGroup::Begin,    // TOUCH_BEGIN
    TouchGroup::End,      // TOUCH_END
    TouchGroup::End,      // TOUCH_CANCEL
    TouchGroup::Stay,     // TOUCH_STAY
    TouchGroup::Move,     // TOUCH_MOVE
    TouchGroup::Ignored,  // HOVER
    TouchGroup::Ignored,  // DRAG
    TouchGroup::Ignored,  // FLICK
    TouchGroup::Ignored,  // SWIPE
    TouchGroup::Ignored,  // PINCH
    TouchGroup::End,      // TAP
    TouchGroup::End,      // RESET
    TouchGroup::Ignored,  // HOLD
    TouchGroup::End,      // DISABLE
    TouchGroup::Ignored,  // ENABLE
};
// clang-format on

bool FreePlacement() {
    // Without a debug manager the normal placement rules hold.
    const std::shared_ptr<DebugManager>& debug = Session::TheDebugManager();
    return debug && debug->debugPlaceObjects;
}

// Null without a game as well as without a selection, so callers need one check for both.
Simulated* Selected(const Session& session) {
    return session.TheGame() ? session.TheGame()->selected : nullptr;
}

Simulation* WorldOf(const Session& session) {
    return session.TheGame() ? session.TheGame()->simulation.get() : nullptr;
}

GuidanceService* GuidanceOf(const Session& session) {
    const std::shared_ptr<Game>& game = session.TheGame();
    return game ? game->services.guidance.get() : nullptr;
}

using BlockerList = std::vector<Simulated*>;

}  // namespace

Session::MoveBuilding::TouchGroup Session::MoveBuilding::GroupOf(int32_t type) {
    // The table is indexed by the event type, so its rows must stay in the order of the type
    // values. It has 16 rows: 0 to 15 are looked up, so 11 gives End, while -1 or 16 is ignored
    // instead of being read out of bounds.
    if (type < 0 || type >= static_cast<int32_t>(std::size(kTouchGroups)))
        return TouchGroup::Ignored;
    return kTouchGroups[type];
}

// Narrower than TouchGroup::End: a tap, reset or disable event does not end a pan.
bool Session::MoveBuilding::EndsPan(int32_t type) {
    return type == Quen::ZNEvent::TOUCH_END || type == Quen::ZNEvent::TOUCH_CANCEL;
}

bool Session::MoveBuilding::BeyondPanThreshold(platform::Vector2 start, platform::Vector2 now) {
    const float dx = now.x - start.x;
    const float dy = now.y - start.y;
    // Squared lengths are compared, which spares a square root. A move of 12 by 16 pixels gives
    // 144 + 256 = 400, exactly the limit and not yet a pan; 13 by 16 gives 425 and is one.
    return dx * dx + dy * dy > kPanThresholdPixels * kPanThresholdPixels;
}

Session::SimulatedFilter Session::MoveBuilding::EditableFilter() {
    // The filter answers true for an object to leave out, so having no filter lets every object
    // through.
    if (FreePlacement()) return nullptr;
    return [](const Simulated& simulated) { return !simulated.InteractionState().IsEditable(); };
}

bool Session::MoveBuilding::FeatureAvailable(Session& session, const char* feature) {
    const std::shared_ptr<Game>& game = session.TheGame();
    UnlockService* unlocks = game ? game->services.unlocks.get() : nullptr;
    return unlocks && unlocks->HasFeatureManager() && unlocks->CheckFeature(feature);
}

void Session::MoveBuilding::OpenInventoryFromEdit(Session& session, bool postFromEdit) {
    if (!FeatureAvailable(session, Features::FEATURE_INVENTORY_SOFT)) {
        session.CheckInventorySoftLock();
        return;
    }
    // Posted before the state change, so the flag is already waiting when the inventory opens.
    if (postFromEdit) session.AddAsyncResponse("FromEdit", Value(true));
    session.ChangeState("Inventory", true);
}

// The collision list is made once here and then reused, which is why ColorSelectedByOccupation can
// use it without a null check.
Session::MoveBuilding::MoveBuilding(const char* textForm)
    : State(textForm),
      interactionStrip(std::make_unique<InteractionStripMixin>()),
      collisions_(std::make_shared<BlockerList>()) {}

// Defined where InteractionStripMixin is a complete type, as deleting the strip through its
// unique_ptr requires.
Session::MoveBuilding::~MoveBuilding() = default;

void Session::MoveBuilding::OnEnter(Session& session) {
    SessionProperties& properties = *session.properties;
    Simulated* selected = Selected(session);
    if (selected) {
        Value did;
        if (selected->Invariable().TryGetValue("did", did) && did.IsInteger())
            MVUtils::DebugLog(Value("Selected building did=" + std::to_string(did.AsInt32())));
    }
    // Anything posted under this key mutes the pickup sound for one entry, since the read removes
    // it.
    if (session.CheckAsyncRequest(SILENT_ENTER).IsNull())
        Playing::PlaySound(session, std::string("EditModePickup"));
    if (session.TheCamera) session.TheCamera->SetEnableUserInput(false, false, platform::Vector3());
    // Highlights left by an interrupted move are cleared. The list is not posted back, because the
    // next update finds the blockers anew.
    const Value blockers = session.CheckAsyncRequest(BLOCKING_SIMULATEDS);
    if (auto list = blockers.AsObject<BlockerList>())
        for (Simulated* blocker : *list) blocker->ClearBlockerHighlight();
    // The flag keeps this step from overwriting the recorded start when the mode is entered again
    // during the same move.
    if (!properties.preMovePositionSet && selected) {
        properties.preMovePosition = selected->Position();
        properties.preMoveFlip = selected->Flip();
        properties.preMovePositionSet = true;
    }
    if (const std::shared_ptr<Game>& game = session.TheGame()) {
        // No dialog interrupts a move: the play mode shows them afterwards.
        auto later = [&session] {
            session.AddAsyncResponse("dialogs_to_show", Value(true), false);
        };
        if (game->dropManager) game->dropManager->SetDialogNeededCallback(later);
        if (game->questManager) game->questManager->SetOnShowDialogCallback(later);
        if (game->communityEventManager) game->communityEventManager->DialogNeededCallback = later;
    }
    // A touch that already holds the object is replayed to the concrete mode, so the drag goes on
    // without a new touch. This comes after the start is recorded, because the handler may move
    // the object at once.
    const Value grabbing = session.CheckAsyncRequest("CurrentGuiEventInfo");
    if (auto evt = grabbing.AsObject<KXGUIEvent>()) HandleKXGUIEvent(*evt, session);
    if (GuidanceService* guidance = GuidanceOf(session)) {
        std::vector<std::shared_ptr<KXGUIScreen>> screens;
        if (properties.editingHud) screens.push_back(properties.editingHud);
        guidance->RegisterUiHandler(session, MOVEDRAGGING_UI_HANDLER, std::move(screens));
    }
}

void Session::MoveBuilding::OnLeave(Session& session) {
    SessionProperties& properties = *session.properties;
    // The flag means that the placement is already settled or that another mode will return to it.
    // Otherwise leaving decides it here. It is cleared afterwards, so it covers a single leave.
    if (!properties.waitToDecidePlacement) DecideForSelectedBuilding(session);
    properties.waitToDecidePlacement = false;
    CleanupMovementVisuals(session);
    if (GuidanceService* guidance = GuidanceOf(session))
        guidance->RemoveHandler(MOVEDRAGGING_UI_HANDLER);
}

void Session::MoveBuilding::OnUpdate(Session& session) {
    // The world moves first, so that the colour and the strip reflect where things stand in this
    // frame.
    Playing::StepWorld(session, true);
    ColorSelectedByOccupation(session);
    interactionStrip->OnUpdate(session);
}

void Session::MoveBuilding::DecideForSelectedBuilding(Session& session) {
    if (!Selected(session)) return;
    if (IsValidLocationForSelected(session)) {
        // This call is virtual, so a concrete mode's own accept runs, with its sound and reports.
        AcceptPlacement(session);
    } else {
        DenyPlacement(session);
    }
}

// Every query result other than INVALID counts as a usable place. Free placement is tested first
// and skips the query altogether.
bool Session::MoveBuilding::IsValidLocationForSelected(Session& session) {
    if (FreePlacement()) return true;
    Simulated* selected = Selected(session);
    Simulation* world = WorldOf(session);
    if (!selected || !world) return false;
    return world->PlacementQuery(*selected, false) != Simulation::Placement::RESULT::INVALID;
}

void Session::MoveBuilding::SnapSelectedToInputPosition(Session& session,
                                                        platform::Vector2 position, bool snapObject,
                                                        bool updatePaths) {
    (void)updatePaths;
    Simulated* selected = Selected(session);
    Simulation* world = WorldOf(session);
    if (!selected) {
        MVUtils::ErrorLog(
            Value("SessionMoveBuilding.SnapSelectedToInputPosition - selected is null"));
        return;
    }
    if (!world || !session.TheCamera) return;
    platform::Vector3 p;
    Terrain::ComputeIntersection(session.TheCamera->ScreenPointToRay(position), p);
    // The middle of the box should lie under the touch, while the position is taken as its low
    // corner. With a box 4 wide and 2 high and a ground hit at (10, 6), the object goes to (8, 5).
    p.x -= 0.5f * selected->Box().Width();
    p.y -= 0.5f * selected->Box().Height();
    const AlignedBox footprint = selected->Footprint().value_or(AlignedBox());
    const Terrain* terrain = world->Terrain();
    const platform::Vector3 grid =
        terrain ? terrain->CalculateNearestGridPosition(p, footprint) : p;
    platform::Vector3 target = grid;
    bool sharedSnap = false;
    if (selected->HasEntity<StructureDecorator>()) {
        const auto structure = selected->GetEntity<StructureDecorator>();
        sharedSnap = structure->ShareableSpace() && structure->ShareableSpaceSnap();
    }
    const bool free = FreePlacement();
    // The nearest grid position is the default. Without snapping, or for a structure with both
    // shareable-space settings, the object follows the touch, constrained to the terrain. Only
    // when neither applies does free placement use the raw point.
    if (!snapObject || sharedSnap) {
        target = terrain ? terrain->ConstrainToAlignedBox(p, footprint) : p;
    } else if (free) {
        target = p;
    }
    selected->Warp(platform::Vector2(target.x, target.y), *world);
    // A worker shown at work is carried along to the object's point of interest. An idle one is
    // left alone, and one in another display state, or in none, is sent a completion command.
    if (Simulated* worker = getWorker(*selected, *world)) {
        const std::optional<std::string> shown = worker->GetDisplayState();
        if (shown == std::optional<std::string>("work")) {
            worker->Warp(selected->PointOfInterest(), *world);
        } else if (shown != std::optional<std::string>("idle")) {
            world->Router().Send(CompleteCommand::Create(worker->Id(), worker->Id()));
        }
    }
    // The snap position stays on the grid even where the object itself was placed off it above.
    if (!free) selected->SetSnapPosition(platform::Vector2(grid.x, grid.y));
}

// Undoes the half transparency and the footprint. ColorSelectedByOccupation sets both again on
// each update, so this lasts only once the mode has stopped updating or the selection has changed.
void Session::MoveBuilding::ResetMoveDecorationsOnSelected(Session& session) {
    Simulated* selected = Selected(session);
    if (!selected) return;
    selected->SetAlpha(1.0f);
    selected->SetFootprintVisible(false);
}

bool Session::MoveBuilding::CheckFlag(Session& session, const std::string& flagKey) {
    const Value value = session.CheckAsyncRequest(flagKey);
    if (!value.IsBool()) return false;
    // Reading took the flag out, so it goes back for the next reader: one move asks for
    // "FromInventory" both when the strip is loaded and when the place is accepted.
    session.AddAsyncResponse(flagKey, value, false);
    return value.AsBool();
}

void Session::MoveBuilding::ColorSelectedByOccupation(Session& session) {
    // The old highlights must go before the list is cleared below: the mailbox holds a pointer to
    // that same list, and once it is empty the earlier blockers could no longer be found and would
    // stay lit.
    UnmarkBlockers(session, false);
    Simulated* selected = Selected(session);
    Simulation* world = WorldOf(session);
    if (!selected || !world) return;
    selected->SetAlpha(0.5f);
    // The snapped box is tested by default; a structure that can share space is tested by its
    // actual box instead.
    const AlignedBox* box = &selected->SnapBox();
    if (selected->HasEntity<StructureDecorator>() &&
        selected->GetEntity<StructureDecorator>()->ShareableSpace())
        box = &selected->Box();
    BlockerList& collisions = *collisions_;
    collisions.clear();
    const bool free =
        FreePlacement() || world->PlacementQuery(*box, collisions, selected->Id(), false) !=
                               Simulation::Placement::RESULT::INVALID;
    platform::Color colour = Simulated::COLOR_FOOTPRINT_FREE;
    if (!free) {
        // The object must not be highlighted as its own blocker.
        std::erase(collisions, selected);
        session.AddAsyncResponse(BLOCKING_SIMULATEDS, Value::FromObject(collisions_), false);
        // Persisting keeps the list in the mailbox, where the next update's UnmarkBlockers looks
        // for it.
        MarkBlockers(session, true);
        colour = Simulated::COLOR_FOOTPRINT_BLOCKED;
    }
    selected->SetFootprintColor(colour);
    selected->SetFootprintVisible(true);
}

void Session::MoveBuilding::MarkBlockers(Session& session, bool persist) {
    const Value posted = session.CheckAsyncRequest(BLOCKING_SIMULATEDS);
    const auto list = posted.AsObject<BlockerList>();
    if (!list) return;
    for (Simulated* blocker : *list) blocker->BlockerHighlight();
    // The read above removed the list; without this nothing could find the highlighted objects
    // again to clear them.
    if (persist) session.AddAsyncResponse(BLOCKING_SIMULATEDS, posted, false);
}

// Without persist the list is dropped once its highlights are off, so no pointers to world objects
// linger in the mailbox.
void Session::MoveBuilding::UnmarkBlockers(Session& session, bool persist) {
    const Value posted = session.CheckAsyncRequest(BLOCKING_SIMULATEDS);
    const auto list = posted.AsObject<BlockerList>();
    if (!list) return;
    for (Simulated* blocker : *list) blocker->ClearBlockerHighlight();
    if (persist) session.AddAsyncResponse(BLOCKING_SIMULATEDS, posted, false);
}

// Transparency and footprint are left as they are; ResetMoveDecorationsOnSelected handles those.
void Session::MoveBuilding::CleanupMovementVisuals(Session& session) {
    interactionStrip->Deactivate(session);
    UnmarkBlockers(session, false);
}

void Session::MoveBuilding::AdornMovementVisuals(Session& session) {
    Simulated* selected = Selected(session);
    if (!selected) return;
    const ControlSetPtr controls = selected->InteractionState().Controls();
    if (!controls || controls->empty()) return;
    interactionStrip->ActivateOnSelected(session);
    // Updates the strip at once instead of waiting for the next frame.
    interactionStrip->OnUpdate(session);
}

void Session::MoveBuilding::UpdateMovementBookkeeping(Session& session) {
    Simulated* selected = Selected(session);
    if (!selected) return;
    // An invalid place is never recorded, because the record is what a later accept compares
    // against and what a rejected move goes back to.
    if (!IsValidLocationForSelected(session)) {
        MVUtils::WarningLog(Value(
            "You shouldn't be trying to update movement bookkeping into an invalid location!"));
        return;
    }
    session.properties->preMovePosition = selected->Position();
    session.properties->preMoveFlip = selected->Flip();
}

void Session::MoveBuilding::ResetPlacement(Session& session) {
    Simulated* selected = Selected(session);
    Simulation* world = WorldOf(session);
    if (!selected || !world) return;
    selected->Warp(selected->Position(), *world);
    ResetMoveDecorationsOnSelected(session);
}

void Session::MoveBuilding::HandPanningEventToCamera(Session& session) {
    const Value panning = session.CheckAsyncRequest(PANNING_EVENT);
    // An empty mailbox is normal. The read also removes the touch, so one touch starts the
    // camera's drag only once.
    if (panning.IsNull()) return;
    const std::shared_ptr<KXGUIEvent> began = panning.AsObject<KXGUIEvent>();
    if (!began)
        throw InvalidCastException("Unable to cast the value posted under \"" +
                                   std::string(PANNING_EVENT) + "\" to a touch event.");
    if (session.TheCamera) session.TheCamera->ProcessExtraGuiEvent(*began);
}

void Session::MoveBuilding::DragStep(Session& session, const Value& overrideDrag,
                                     platform::Vector2 position, bool& userCameraActive,
                                     bool cameraFollows) {
    SessionProperties& properties = *session.properties;
    // The caller took this value out of the mailbox; back in place, it lets the next stay or move
    // event continue the drag.
    session.AddAsyncResponse(OVERRIDE_DRAG, overrideDrag, false);
    SnapSelectedToInputPosition(session, position, true, true);
    // Set even where the camera may not follow, since it also tells the end of the touch that this
    // was more than a tap.
    userCameraActive = true;
    if (!cameraFollows || !session.TheCamera) return;
    session.TheCamera->SetEnableUserInput(true, properties.isDraggingBuilding, platform::Vector3());
    // The camera is switched to dragging once per drag, not on each event; the flag is reset when
    // a touch begins or ends.
    if (!properties.isDraggingBuildingAndScreen) {
        session.TheCamera->ChangeState(KXCamera::State::Dragging);
        properties.isDraggingBuildingAndScreen = true;
    }
}

}  // namespace town
