// An axis-aligned rectangle on the ground plane in world units: footprints, sectors, camera
// limits, and the pick test of a ray piece against a footprint.
#pragma once

#include <array>
#include <string>

#include "platform/engine/Vector2.h"

namespace town {

class AlignedBox {
  public:
    using Vector2 = platform::Vector2;

    AlignedBox() = default;
    AlignedBox(float xmin, float xmax, float ymin, float ymax)
        : xmin(xmin), xmax(xmax), ymin(ymin), ymax(ymax) {}

    float Width() const { return xmax - xmin; }
    float Height() const { return ymax - ymin; }

    // The edges count as inside.
    bool Contains(float x, float y) const;
    // Whether rhs lies strictly inside lhs: touching an edge from inside, or being equal, is not.
    static bool Contains(const AlignedBox& lhs, const AlignedBox& rhs);
    // Whether the interiors overlap: boxes that only share an edge or a corner do not.
    static bool Intersects(const AlignedBox& lhs, const AlignedBox& rhs);
    // Whether the segment from first to second crosses the box's interior: a segment running
    // along an edge or only touching a corner does not.
    static bool Intersects(const AlignedBox& box, const Vector2& first, const Vector2& second);
    // Whether q points to the left of r or along it.
    static bool Left(const Vector2& r, const Vector2& q);
    // The smallest box holding both.
    static AlignedBox Union(const AlignedBox& lhs, const AlignedBox& rhs);
    // This box moved by offset.
    AlignedBox OffsetByVector(const Vector2& offset) const;

    // "[xmin, xmax, ymin, ymax]".
    std::string Describe() const;
    std::string ToString() const { return "AlignedBox: " + Describe(); }

    float xmin = 0.0f;
    float xmax = 0.0f;
    float ymin = 0.0f;
    float ymax = 0.0f;

  private:
    // The corners of the box under a segment test; scratch per thread, so the test allocates
    // nothing.
    static thread_local std::array<Vector2, 4> point;
};

}  // namespace town
