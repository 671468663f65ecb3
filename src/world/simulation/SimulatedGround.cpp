// Where a world object stands: its positions, boxes and the footprint hit test.
#include "foundation/MVUtils.h"
#include "platform/engine/Plane.h"
#include "presentation/IDisplayController.h"
#include "world/simulation/Simulated.h"

namespace town {

// Slot 1 is the current position and slot 0 the one before: moving from (2, 3) to (5, 3) leaves
// (2, 3) in slot 0. Any separate snap position is overwritten.
void Simulated::SetPosition(const platform::Vector2& value) {
    position[0] = position[1];
    position[1] = value;
    snapPosition = value;
    UpdateBoxes();
}

void Simulated::Warp(const platform::Vector2& value, Simulation&) {
    SetPosition(value);
    // The second call pushes the new value into slot 0 too, so no trace of the old place remains.
    SetPosition(value);
}

void Simulated::SetSnapPosition(const platform::Vector2& value) {
    snapPosition = value;
    UpdateBoxes();
}

// Adds half the footprint's size and ignores its own xmin and ymin: a 4 by 2 footprint at (10, 10)
// gives (12, 11).
platform::Vector2 Simulated::PositionCenter() const {
    if (!footprint) return position[1];
    return position[1] + platform::Vector2(footprint->Width() / 2.0f, footprint->Height() / 2.0f);
}

void Simulated::UpdateBoxes() {
    // Without a footprint, both boxes keep their last values.
    if (!footprint) return;
    box = footprint->OffsetByVector(position[1]);
    snapBox = footprint->OffsetByVector(snapPosition);
    UpdateEnclosureBoxes();
}

// The key stays, holding an empty value.
void Simulated::ClearPathInfo() { Variable().SetItem("path", Value()); }

bool Simulated::Intersects(const platform::Ray& ray) const {
    if (displayController && displayController->Intersects(ray)) return true;
    if (thoughtDisplayController && thoughtDisplayController->GetDisplayState() &&
        thoughtDisplayController->Visible() && thoughtDisplayController->Intersects(ray))
        return true;
    return useFootprintIntersection && IntersectsFootprint(ray);
}

bool Simulated::IntersectsFootprint(const platform::Ray& ray) const {
    const platform::Plane ground(platform::Vector3(0.0f, 0.0f, 1.0f),
                                 platform::Vector3(position[1].x, position[1].y, 0.0f));
    float enter = 0.0f;
    if (!ground.Raycast(ray, enter)) return false;
    const platform::Vector3 hit = ray.GetPoint(enter);
    // Strict comparisons: a hit exactly on an edge is a miss.
    return box.xmin < hit.x && hit.x < box.xmax && box.ymin < hit.y && hit.y < box.ymax;
}

}  // namespace town
