// What the world camera's moving states share: the glide's friction, the zoom bounds and the
// pan bounds over the town.
#pragma once

#include "platform/engine/Vector3.h"
#include "presentation/KXCamera.h"

namespace town {

class Terrain;

// Slows the glide a little each frame until it stops.
class KXCamera::FrictionMixin {
  public:
    // Velocity kept per expected frame while gliding.
    static constexpr float FRICTION_FACTOR = 0.85f;
    // A glide stops below this squared speed.
    static constexpr float GLIDE_TOLERANCE_SQARED = 0.01f;

    // Applies a frame's friction to the camera's velocity; false (the velocity reset) once the
    // glide has stopped.
    bool Apply(float dT, KXCamera& camera) const;
};

// Keeps the target zoom in the hard range, and eases it back into the rest range.
class KXCamera::ZoomConstrainedMixin {
  public:
    // Share of the distance to the rest range closed per frame.
    static constexpr float ZOOM_FRICTION_FACTOR = 0.25f;
    // Steps below this snap into the rest range.
    static constexpr float ZOOM_TOLERANCE = 0.01f;
    // The range the zoom settles into, and the range it never leaves; set by every
    // construction, always to the same values.
    static inline float REST_MIN_ORTHO_SIZE = 60.0f;
    static inline float REST_MAX_ORTHO_SIZE = 200.0f;
    static inline float HARD_MIN_ORTHO_SIZE = 50.0f;
    static inline float HARD_MAX_ORTHO_SIZE = 225.0f;

    ZoomConstrainedMixin();

    // Clamps the target zoom into the hard range; true when it moved. Never in free camera
    // mode.
    bool HardKeepInBounds(KXCamera& camera) const;
    // A quarter of the way back into the rest range, snapping once the step is tiny; true while
    // the zoom still moves. Never in free camera mode.
    bool SmoothKeepInRestBounds(KXCamera& camera) const;
};

// Keeps the camera over the town: the focus (the ground point under the screen centre) stays
// within the terrain's camera extents, loosely while at rest and hard while moving.
class KXCamera::PanConstrainedMixin {
  public:
    // How far past the extents the focus may go at all.
    static constexpr float HARD_MARGIN = 50.0f;
    // Share of the overshoot closed per frame when springing back.
    static constexpr float REST_FACTOR = 0.1f;
    // Interaction-strip steps per frame, in world units.
    static constexpr float STRIP_SIDE_STEP = 2.0f;
    static constexpr float STRIP_DOWN_STEP = 4.0f;

    // Clamps the target so that the focus lies within the extents widened by the margin; true
    // when the target moved. Nothing without terrain or extents, or in free camera mode.
    bool HardKeepInBounds(const Terrain* terrain, KXCamera& camera, platform::Vector3 focus) const;
    // Moves the target a tenth of the way back when the focus lies outside the extents; true
    // when it moved. Nothing without terrain or extents, or in free camera mode.
    bool SmoothKeepInRestBounds(const Terrain* terrain, KXCamera& camera,
                                platform::Vector3 focus) const;
    // Nudges the target so that the interaction strip stays on screen; true when it moved.
    // Nothing while the focus is out of bounds (unless in free camera mode).
    bool SmoothKeepInteractionStrip(const Terrain* terrain, KXCamera& camera,
                                    platform::Vector3 focus) const;
};

}  // namespace town
