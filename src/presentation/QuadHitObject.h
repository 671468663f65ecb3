// The tap rectangle of a world visual: a centre offset and a size in world units.
#pragma once

#include "platform/engine/Vector2.h"

namespace town {

namespace platform {
class Transform;
struct Ray;
}  // namespace platform

class QuadHitObject {
  public:
    QuadHitObject(platform::Vector2 center, float width, float height);
    virtual ~QuadHitObject() = default;

    // Replaces centre and size at once.
    void Initialize(platform::Vector2 center, float width, float height);

    platform::Vector2 Center() const { return center_; }
    void SetCenter(platform::Vector2 value) { center_ = value; }
    float Height() const { return height_; }
    void SetHeight(float value) { height_ = value; }
    float Width() const { return width_; }
    void SetWidth(float value) { width_ = value; }

    // Meets the ray with the plane through the node's position that faces the ray; true when the
    // meeting point, in the node's local axes plus offset and centre, lies strictly inside the
    // rectangle. False for a ray parallel to that plane or one pointing away from it.
    virtual bool Intersects(const platform::Transform& node, const platform::Ray& ray,
                            platform::Vector2 offset) const;

  private:
    platform::Vector2 center_;
    float height_ = 0.0f;
    float width_ = 0.0f;
};

}  // namespace town
