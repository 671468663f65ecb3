/*
 * Turns a tap ray into a point in a node's local axes and tests it against a stored rectangle that
 * can be changed between tests.
 */
#include "presentation/QuadHitObject.h"

#include "platform/engine/Plane.h"
#include "platform/engine/Ray.h"
#include "platform/engine/Transform.h"

namespace town {

QuadHitObject::QuadHitObject(platform::Vector2 center, float width, float height) {
    Initialize(center, width, height);
}

void QuadHitObject::Initialize(platform::Vector2 center, float width, float height) {
    center_ = center;
    width_ = width;
    height_ = height;
}

bool QuadHitObject::Intersects(const platform::Transform& node, const platform::Ray& ray,
                               platform::Vector2 offset) const {
    // The reversed ray direction is the normal, so the ray meets the plane head on, level with the
    // node.
    const platform::Plane plane(-ray.direction, node.position());
    float enter = 0.0f;
    if (!plane.Raycast(ray, enter)) return false;
    const platform::Vector3 local = node.InverseTransformPoint(ray.GetPoint(enter));
    const float x = local.x + offset.x + center_.x;
    const float y = local.y + offset.y + center_.y;
    // With no offset, width 4 and centre x 1, local x from -3 to 1 hits, edges excluded.
    return -width_ / 2.0f < x && x < width_ / 2.0f && -height_ / 2.0f < y && y < height_ / 2.0f;
}

}  // namespace town
