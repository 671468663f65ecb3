// The world camera's six states: paused, at rest, gliding to a stop, dragging with one finger,
// zooming with two, and panning by itself.
#pragma once

#include "presentation/KXCamera.h"
#include "presentation/KXCameraMixins.h"

namespace town {

// Ignores touches and does nothing per frame: full-screen windows stop the camera this way.
class KXCamera::Paused : public KXCamera::StateBehavior {};

// A touch or a pinch starts a drag (and is replayed into it); nothing happens per frame.
class KXCamera::AtRest : public KXCamera::StateBehavior {
  public:
    void OnGuiEvent(KXGUIEvent& event, KXCamera& camera) override;
};

// After a drag: glides on with the drag's speed, springs back into the zoom and pan ranges, and
// comes to rest once nothing moves any more. Touches start a new drag as at rest.
class KXCamera::Stopping : public KXCamera::AtRest {
  public:
    void OnEnter(KXCamera& camera) override;
    void OnUpdate(float dT, Session* session, KXCamera& camera) override;

    FrictionMixin friction;
    ZoomConstrainedMixin zoomConstraint;
    PanConstrainedMixin panConstraint;
};

// One finger pans the camera (the ground under it follows the finger); while a building is
// dragged the finger scrolls the camera at the screen edges instead.
class KXCamera::Dragging : public KXCamera::StateBehavior {
  public:
    void OnEnter(KXCamera& camera) override;
    void OnResetState(KXCamera& camera) override;
    void OnUpdate(float dT, Session* session, KXCamera& camera) override;
    void OnGuiEvent(KXGUIEvent& event, KXCamera& camera) override;

    ZoomConstrainedMixin zoomConstraint;
    PanConstrainedMixin panConstraint;

  protected:
    // A finger point (or pinch centre) of the drag; keepWaiting drops it while a drag vector
    // still waits, else it replaces the waiting vector.
    static void TrackDragPoint(platform::Vector2 point, bool keepWaiting, KXCamera& camera);
};

// Two fingers: their distance zooms, their centre pans.
class KXCamera::ZoomDragging : public KXCamera::Dragging {
  public:
    void OnEnter(KXCamera& camera) override;
    void OnUpdate(float dT, Session* session, KXCamera& camera) override;
    void OnGuiEvent(KXGUIEvent& event, KXCamera& camera) override;
};

// Pans by itself towards the camera's automatic pan target, a fixed step a frame, until the
// target lies within the safe distance. Touches are ignored.
class KXCamera::AutoPanning : public KXCamera::StateBehavior {
  public:
    // World units per frame.
    static constexpr float SPEED = 5.0f;

    void OnLeave(KXCamera& camera) override;
    void OnUpdate(float dT, Session* session, KXCamera& camera) override;
};

}  // namespace town
