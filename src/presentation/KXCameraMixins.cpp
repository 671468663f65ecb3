/*
 * Adjusts the controller's wished position, wished zoom and glide velocity so that they slow down
 * or return to their limits; nothing here writes to the scene camera. The moving states call these
 * rules in their updates and pass the changed target on through UpdateTransform. The pan rules
 * take a focus measured by the caller. It has to belong to the current targetPosition, because the
 * hard clamp works from the offset between the two.
 */
#include "presentation/KXCameraMixins.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/engine/Screen.h"
#include "world/grid/AlignedBox.h"
#include "world/grid/Terrain.h"

namespace town {

namespace {

// The camera extents, or none without terrain, without extents or in free camera mode.
std::optional<AlignedBox> BoundsFor(const Terrain* terrain, const KXCamera& camera) {
    if (terrain == nullptr || camera.freeCameraMode) return std::nullopt;
    return terrain->CameraExtents();
}

// To the nearest tenth, halves to the even tenth.
float RoundToTenth(float value) {
    // Makes the spring-back end: an overshoot of 0.4 gives a step of 0.04, which rounds to zero,
    // so the focus may rest just under half a unit outside. Unrounded, the steps would shrink
    // without soon reaching zero and keep Stopping busy.
    return static_cast<float>(std::nearbyint(static_cast<double>(value) * 10.0) / 10.0);
}

// A tenth of the way back from beyond the range; zero inside it.
float RestStep(float focus, float low, float high) {
    if (focus > high) return (high - focus) * KXCamera::PanConstrainedMixin::REST_FACTOR;
    if (focus < low) return (low - focus) * KXCamera::PanConstrainedMixin::REST_FACTOR;
    return 0.0f;
}

}  // namespace

bool KXCamera::FrictionMixin::Apply(float dT, KXCamera& camera) const {
    // The exponent makes the slowdown independent of the frame rate: at 1/30 s the factor is 0.85
    // squared, 0.7225, the same as two frames of 1/60 s.
    camera.momentum.ApplyFriction(std::pow(FRICTION_FACTOR, dT / EXPECTED_UPDATE_PERIOD));
    if (camera.momentum.Velocity().sqrMagnitude() < GLIDE_TOLERANCE_SQARED) {
        camera.momentum.Reset();
        return false;
    }
    return true;
}

KXCamera::ZoomConstrainedMixin::ZoomConstrainedMixin() {
    REST_MIN_ORTHO_SIZE = 60.0f;
    REST_MAX_ORTHO_SIZE = 200.0f;
    // Derived from the rest range, so the rest values must be set first: 60 - 10 gives 50, and 200
    // + 25 gives 225.
    HARD_MIN_ORTHO_SIZE = REST_MIN_ORTHO_SIZE - 10.0f;
    HARD_MAX_ORTHO_SIZE = REST_MAX_ORTHO_SIZE + 25.0f;
}

bool KXCamera::ZoomConstrainedMixin::HardKeepInBounds(KXCamera& camera) const {
    if (camera.freeCameraMode) return false;
    if (camera.targetZoom >= HARD_MIN_ORTHO_SIZE && camera.targetZoom <= HARD_MAX_ORTHO_SIZE)
        return false;
    camera.targetZoom = std::clamp(camera.targetZoom, HARD_MIN_ORTHO_SIZE, HARD_MAX_ORTHO_SIZE);
    return true;
}

bool KXCamera::ZoomConstrainedMixin::SmoothKeepInRestBounds(KXCamera& camera) const {
    if (camera.freeCameraMode) return false;
    float step = 0.0f;
    if (camera.targetZoom > REST_MAX_ORTHO_SIZE) {
        step = REST_MAX_ORTHO_SIZE - camera.targetZoom;
    } else if (camera.targetZoom < REST_MIN_ORTHO_SIZE) {
        step = REST_MIN_ORTHO_SIZE - camera.targetZoom;
    }
    // From 220 the step is (200 - 220) x 0.25 = -5, so the zoom goes to 215, then to 211.25.
    // Inside the rest range the step stays zero and the clamp below changes nothing.
    step *= ZOOM_FRICTION_FACTOR;
    if (std::fabs(step) < ZOOM_TOLERANCE) {
        camera.targetZoom = std::clamp(camera.targetZoom, REST_MIN_ORTHO_SIZE, REST_MAX_ORTHO_SIZE);
        return false;
    }
    camera.targetZoom += step;
    return true;
}

bool KXCamera::PanConstrainedMixin::HardKeepInBounds(const Terrain* terrain, KXCamera& camera,
                                                     platform::Vector3 focus) const {
    const std::optional<AlignedBox> extents = BoundsFor(terrain, camera);
    if (!extents) return false;
    // The box the focus may reach, moved to where the camera stands when the focus is there.
    const AlignedBox allowed =
        AlignedBox(extents->xmin - HARD_MARGIN, extents->xmax + HARD_MARGIN,
                   extents->ymin - HARD_MARGIN, extents->ymax + HARD_MARGIN)
            .OffsetByVector(platform::Vector2(camera.targetPosition.x - focus.x,
                                              camera.targetPosition.y - focus.y));
    // With xmax 1000, the focus at x 1080 and the target at 900, the offset is -180 and the
    // allowed maximum 1050 - 180 = 870. The target moves back by 30, which puts the focus on 1050.
    const platform::Vector3 before = camera.targetPosition;
    camera.targetPosition.x = std::clamp(before.x, allowed.xmin, allowed.xmax);
    camera.targetPosition.y = std::clamp(before.y, allowed.ymin, allowed.ymax);
    return camera.targetPosition.x != before.x || camera.targetPosition.y != before.y;
}

bool KXCamera::PanConstrainedMixin::SmoothKeepInRestBounds(const Terrain* terrain, KXCamera& camera,
                                                           platform::Vector3 focus) const {
    const std::optional<AlignedBox> extents = BoundsFor(terrain, camera);
    if (!extents || extents->Contains(focus.x, focus.y)) return false;
    const float dx = RoundToTenth(RestStep(focus.x, extents->xmin, extents->xmax));
    const float dy = RoundToTenth(RestStep(focus.y, extents->ymin, extents->ymax));
    // Reporting no movement here lets Stopping come to rest although the focus is still slightly
    // outside.
    if (dx == 0.0f && dy == 0.0f) return false;
    camera.targetPosition += platform::Vector3(dx, dy, 0.0f);
    return true;
}

bool KXCamera::PanConstrainedMixin::SmoothKeepInteractionStrip(const Terrain* terrain,
                                                               KXCamera& camera,
                                                               platform::Vector3 focus) const {
    const std::optional<AlignedBox> extents = BoundsFor(terrain, camera);
    // Springing back into the town comes first.
    if (extents && !extents->Contains(focus.x, focus.y)) return false;
    const platform::Vector2 strip =
        camera.WorldPointToScreenPoint(camera.interactionStripPosition3D);
    const int32_t width = platform::Screen::width();
    const int32_t height = platform::Screen::height();
    bool moved = false;
    // Integer division sets the edges: a width of 1024 gives 204 on the left and 820 on the right.
    if (strip.x < static_cast<float>(width / 5)) {
        camera.targetPosition += platform::Vector3(STRIP_SIDE_STEP, -STRIP_SIDE_STEP, 0.0f);
        moved = true;
    } else if (strip.x > static_cast<float>(width - width / 5)) {
        camera.targetPosition += platform::Vector3(-STRIP_SIDE_STEP, STRIP_SIDE_STEP, 0.0f);
        moved = true;
    }
    // The strip's y counts from the top, so this is the lower part of the screen: below 480 when
    // the height is 768. The step adds to a side step, so a strip low on the left moves the target
    // by (-2, -6).
    if (strip.y > static_cast<float>(5 * (height / 8))) {
        camera.targetPosition += platform::Vector3(-STRIP_DOWN_STEP, -STRIP_DOWN_STEP, 0.0f);
        moved = true;
    }
    return moved;
}

}  // namespace town
