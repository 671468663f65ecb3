#include "presentation/QuadHitObject.h"

namespace town {

QuadHitObject::QuadHitObject(platform::Vector2 center, float width, float height) {
    Initialize(center, width, height);
}

void QuadHitObject::Initialize(platform::Vector2 center, float width, float height) {
    center_ = center;
    width_ = width;
    height_ = height;
}

}  // namespace town
