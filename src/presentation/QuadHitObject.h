// The tap rectangle of a world visual: a centre offset and a size in world units.
#pragma once

#include "platform/engine/Vector2.h"

namespace town {

class QuadHitObject {
  public:
    QuadHitObject(platform::Vector2 center, float width, float height);

    // Replaces centre and size at once.
    void Initialize(platform::Vector2 center, float width, float height);

    platform::Vector2 Center() const { return center_; }
    void SetCenter(platform::Vector2 value) { center_ = value; }
    float Height() const { return height_; }
    void SetHeight(float value) { height_ = value; }
    float Width() const { return width_; }
    void SetWidth(float value) { width_ = value; }

  private:
    platform::Vector2 center_;
    float height_ = 0.0f;
    float width_ = 0.0f;
};

}  // namespace town
