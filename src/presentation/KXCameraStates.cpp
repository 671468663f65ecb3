/*
 * Turns touches into camera movement, one state object per kind of motion. Touch events only
 * record a gesture in KXCamera's fields or change the state; the next OnUpdate turns the record
 * into a ground displacement, moves targetPosition and writes it with UpdateTransform. A drag or
 * pinch ends in Stopping, which glides and springs back until nothing moves and then goes to
 * AtRest. An automatic pan goes to AtRest directly.
 */
#include "presentation/KXCameraStates.h"

#include <memory>

#include "gamestate/Game.h"
#include "gui/toolkit/KXGUIEvent.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Transform.h"
#include "session/Session.h"
#include "world/grid/Terrain.h"

namespace town {

namespace {

using EventType = Quen::ZNEvent::TYPE;

Game* GameOf(Session* session) { return session != nullptr ? session->TheGame().get() : nullptr; }

// A missing session or game also ends as a null terrain, so callers need only one test.
const Terrain* TerrainOf(Session* session) {
    Game* game = GameOf(session);
    return game != nullptr ? game->terrain.get() : nullptr;
}

// Where the scene camera is now; the target without one.
platform::Vector3 PresentPosition(const KXCamera& camera) {
    if (camera.camera != nullptr && camera.camera->transform() != nullptr)
        return camera.camera->transform()->position();
    return camera.targetPosition;
}

// The ground point under the screen centre.
platform::Vector3 Focus(const KXCamera& camera, const Terrain* terrain) {
    // Measured through the scene camera, not targetPosition, so UpdateTransform must run first or
    // the result belongs to the previous position.
    return camera.ScreenPointToWorldPoint(terrain, camera.ScreenCenter());
}

// Keeps the touch to be replayed into the next state, as it is (a touch already used is not
// replayed again).
void Defer(KXGUIEvent& event, KXCamera& camera) {
    camera.deferredGuiEvent = std::make_unique<KXGUIEvent>(event);
}

}  // namespace

// --- AtRest ----------------------------------------------------------------------------------

void KXCamera::AtRest::OnGuiEvent(KXGUIEvent& event, KXCamera& camera) {
    // A pinch also goes to Dragging first; replayed there, it is deferred once more and leads on
    // to ZoomDragging.
    if (event.type != EventType::TOUCH_BEGIN && event.type != EventType::PINCH) return;
    // Stored before the change, because ChangeState is what hands the waiting touch to the new
    // state.
    Defer(event, camera);
    camera.ChangeState(State::Dragging);
}

// --- Stopping --------------------------------------------------------------------------------

void KXCamera::Stopping::OnEnter(KXCamera& camera) { camera.momentum.CalculateSmoothVelocity(); }

void KXCamera::Stopping::OnUpdate(float dT, Session* session, KXCamera& camera) {
    if (session == nullptr || camera.camera == nullptr || GameOf(session) == nullptr) return;
    const Terrain* terrain = TerrainOf(session);
    const platform::Vector3 velocity = camera.momentum.Velocity();
    // The velocity is in units per 1/60 s: a velocity of 3 over a frame of 1/30 s moves the target
    // by 6.
    camera.targetPosition += velocity * (dT / EXPECTED_UPDATE_PERIOD);
    camera.UpdateTransform(session);
    const platform::Vector3 focus = Focus(camera, terrain);
    // Taken from the velocity before friction, so the frame in which the glide dies still counts
    // as busy and its movement is written. The |= operators evaluate each rule every frame; a
    // short-circuiting || would hold back the zoom and the spring until the glide was over.
    bool busy = velocity.sqrMagnitude() != 0.0f;
    busy |= friction.Apply(dT, camera);
    busy |= zoomConstraint.SmoothKeepInRestBounds(camera);
    const bool hard = panConstraint.HardKeepInBounds(terrain, camera, focus);
    busy |= hard;
    busy |= panConstraint.SmoothKeepInRestBounds(terrain, camera, focus);
    // The strip's nudges wait until the glide and the springs are done, so that they do not pull
    // against each other.
    if (!busy && camera.isDraggingBuilding)
        busy = panConstraint.SmoothKeepInteractionStrip(terrain, camera, focus);
    // A glide that hit the hard bounds stops there.
    if (hard) camera.momentum.Reset();
    if (busy) {
        // A second write, because the bounds may have changed the target since the first one.
        camera.UpdateTransform(session);
    } else {
        camera.momentum.Reset();
        camera.ChangeState(State::AtRest);
    }
}

// --- Dragging --------------------------------------------------------------------------------

void KXCamera::Dragging::OnEnter(KXCamera& camera) { OnResetState(camera); }

void KXCamera::Dragging::OnResetState(KXCamera& camera) {
    camera.previousDragPosition = PresentPosition(camera);
    // Without an earlier point, the next finger point only becomes the anchor, so the camera does
    // not jump to a finger put down elsewhere.
    camera.previousTouchDragCenter.reset();
    camera.touchDragVectorScreen = platform::Vector2(0.0f, 0.0f);
    camera.dragNeedsUpdate = false;
    camera.momentum.Reset();
    camera.momentum.ClearTrackPositions();
    // Closer in, the edge scroll steps more pixels for the same ground.
    const float zoom = camera.targetZoom;
    // At zoom 150 the sideways step is about 5.9 pixels, at 60 about 14.7. The zoom is a divisor
    // and must not be zero.
    camera.moveCamLeft = platform::Vector2(-880.0f / zoom, 0.0f);
    camera.moveCamRight = platform::Vector2(880.0f / zoom, 0.0f);
    camera.moveCamUp = platform::Vector2(0.0f, -600.0f / zoom);
    camera.moveCamDown = platform::Vector2(0.0f, 600.0f / zoom);
}

void KXCamera::Dragging::TrackDragPoint(platform::Vector2 point, bool keepWaiting,
                                        KXCamera& camera) {
    if (!camera.previousTouchDragCenter) {
        camera.previousTouchDragCenter = point;
        camera.touchDragVectorScreen = platform::Vector2(0.0f, 0.0f);
        return;
    }
    // One step per frame: a finger point that comes before the update has used the last one
    // is dropped.
    if (keepWaiting && camera.dragNeedsUpdate) return;
    // Previous minus current moves the camera against the finger, so the ground appears to follow
    // it.
    camera.touchDragVectorScreen = *camera.previousTouchDragCenter - point;
    camera.previousTouchDragCenter = point;
    camera.dragNeedsUpdate = true;
}

void KXCamera::Dragging::OnGuiEvent(KXGUIEvent& event, KXCamera& camera) {
    switch (event.type) {
        case EventType::TOUCH_END:
        case EventType::TOUCH_CANCEL:
            camera.ChangeState(State::Stopping);
            break;
        case EventType::PINCH:
            Defer(event, camera);
            camera.ChangeState(State::ZoomDragging);
            break;
        case EventType::TOUCH_MOVE:
            TrackDragPoint(event.position, true, camera);
            break;
        default:
            break;
    }
}

void KXCamera::Dragging::OnUpdate(float /*dT*/, Session* session, KXCamera& camera) {
    const Terrain* terrain = TerrainOf(session);
    if (terrain == nullptr) return;
    // With input off HandleGUIEvent ignores touches, the end of this one included, so the drag has
    // to be ended here.
    if (!camera.allowUserInput) {
        camera.ChangeState(State::Stopping);
        return;
    }
    platform::Vector3 displacement;
    if (camera.isDraggingBuilding) {
        // Edge scrolling: the finger near a screen edge moves the camera that way.
        const platform::Vector2 touch = camera.lastTouchPosition;
        const float width = static_cast<float>(platform::Screen::width());
        const float height = static_cast<float>(platform::Screen::height());
        const float xZone = static_cast<float>(camera.xMoveScreenNumber);
        const float yZone = static_cast<float>(camera.yMoveScreenNumber);
        bool inZone = false;
        if (touch.x < xZone) {
            displacement += camera.ScreenSpaceToTerrainSpace(camera.moveCamLeft, terrain);
            inZone = true;
        } else if (touch.x > width - xZone) {
            displacement += camera.ScreenSpaceToTerrainSpace(camera.moveCamRight, terrain);
            inZone = true;
        }
        // lastTouchPosition counts y from the bottom, so this is the top edge. moveCamDown has a
        // positive y, which points up the screen; moveCamUp serves the bottom edge in the same
        // way. In a corner the sideways and vertical steps add up.
        if (touch.y > height - yZone) {
            displacement += camera.ScreenSpaceToTerrainSpace(camera.moveCamDown, terrain);
            inZone = true;
        } else if (touch.y < yZone) {
            displacement += camera.ScreenSpaceToTerrainSpace(camera.moveCamUp, terrain);
            inZone = true;
        }
        if (!inZone) return;
    } else {
        if (!camera.dragNeedsUpdate) return;
        displacement = camera.ScreenSpaceToTerrainSpace(camera.touchDragVectorScreen, terrain);
    }
    camera.targetPosition = camera.previousDragPosition + displacement;
    // Kept before the bounds are applied, so overshoot counts: a drag that went 30 units past the
    // hard limit must come back 30 before the camera leaves the limit.
    camera.previousDragPosition = camera.targetPosition;
    camera.touchDragVectorScreen = platform::Vector2(0.0f, 0.0f);
    // Written first so that Focus measures the new position; the second write is needed only when
    // the clamp moved the target.
    camera.UpdateTransform(session);
    if (panConstraint.HardKeepInBounds(terrain, camera, Focus(camera, terrain)))
        camera.UpdateTransform(session);
    camera.dragNeedsUpdate = false;
}

// --- ZoomDragging ----------------------------------------------------------------------------

void KXCamera::ZoomDragging::OnEnter(KXCamera& camera) {
    Dragging::OnEnter(camera);
    // Starts from the size on screen, which may differ from the wished zoom.
    camera.initialOrthoSize =
        camera.camera != nullptr ? camera.camera->orthographicSize : camera.targetZoom;
    camera.initialPinchMagnitude.reset();
    camera.pinchDiff = 0.0f;
}

void KXCamera::ZoomDragging::OnGuiEvent(KXGUIEvent& event, KXCamera& camera) {
    if (event.type == EventType::PINCH) {
        const platform::Vector2 centre = (event.position + event.startPosition) / 2.0f;
        const float magnitude = event.deltaPosition.magnitude();
        // The first pinch event sets the base distance, so its difference is zero and the zoom
        // does not jump.
        if (!camera.initialPinchMagnitude) camera.initialPinchMagnitude = magnitude;
        camera.pinchDiff = magnitude - *camera.initialPinchMagnitude;
        // The centre follows the fingers together: its newest step replaces a waiting one.
        TrackDragPoint(centre, false, camera);
    } else if (event.type == EventType::TOUCH_MOVE) {
        // One finger left: back to a plain drag.
        Defer(event, camera);
        camera.ChangeState(State::Dragging);
    } else {
        camera.ChangeState(State::Stopping);
    }
}

void KXCamera::ZoomDragging::OnUpdate(float dT, Session* session, KXCamera& camera) {
    if (camera.initialPinchMagnitude) {
        // Fingers apart zoom in.
        camera.targetZoom = camera.initialOrthoSize - PINCH_SCALE * camera.pinchDiff;
        zoomConstraint.HardKeepInBounds(camera);
    }
    // Comes after the zoom, because the drag's UpdateTransform writes position and zoom together.
    // It writes nothing while no drag step is waiting.
    Dragging::OnUpdate(dT, session, camera);
}

// --- AutoPanning -----------------------------------------------------------------------------

void KXCamera::AutoPanning::OnLeave(KXCamera& camera) {
    // Cleared so that the next pan works out its own goal instead of reusing this one.
    camera.autoPanTargetCameraPosition.reset();
}

void KXCamera::AutoPanning::OnUpdate(float /*dT*/, Session* session, KXCamera& camera) {
    if (session == nullptr || camera.camera == nullptr) return;
    const Terrain* terrain = TerrainOf(session);
    if (!camera.autoPanTargetCameraPosition) {
        const platform::Vector3 centre =
            camera.ScreenPointToWorldPoint(terrain, camera.ScreenCenter());
        const platform::Vector3 lookAt(camera.autoPanTargetLookAt.x, camera.autoPanTargetLookAt.y,
                                       0.0f);
        // Shifts the camera by the ground distance still missing: with the centre over (500, 400)
        // and a goal of (560, 480) the target moves by (60, 80). Worked out once, so the goal
        // stays fixed while the camera moves.
        camera.autoPanTargetCameraPosition = camera.targetPosition + (lookAt - centre);
        camera.safeDistanceWorldSqrd =
            camera
                .ScreenSpaceToTerrainSpace(platform::Vector2(camera.safeZonePixels, 0.0f), terrain)
                .sqrMagnitude();
    }
    const platform::Vector3 delta = *camera.autoPanTargetCameraPosition - camera.targetPosition;
    const float distanceSqrd = delta.sqrMagnitude();
    // Compares squares, which saves a root; the pan may therefore end short of the goal, as soon
    // as it is within the converted pixel distance.
    if (distanceSqrd <= camera.safeDistanceWorldSqrd) {
        camera.ChangeState(State::AtRest);
        return;
    }
    // Never past the target: a full step from closer than a step would overshoot, and with a
    // small safe distance swing about the target for ever.
    if (distanceSqrd <= SPEED * SPEED) {
        // Landing exactly on the goal makes the next update's distance zero, which passes the test
        // above even when the permitted distance is zero.
        camera.targetPosition = *camera.autoPanTargetCameraPosition;
    } else {
        camera.targetPosition += delta.normalized() * SPEED;
    }
    camera.UpdateTransform(session);
}

}  // namespace town
