// A hit shape in its body's own frame: circle, capsule or simple polygon, with a point test.
#pragma once

#include <vector>

#include "platform/engine/Vector2.h"

namespace town::platform {

class Shape2D {
  public:
    enum class Kind { Circle, Capsule, Polygon };

    // Points this close to the outline (world units) count as inside: one hundredth of a GUI
    // pixel, so a touch that lands exactly on a button's border still hits it despite rounding.
    static constexpr double kEdgeTolerance = 1e-4;

    static Shape2D Circle(Vector2 center, float radius);
    // The set of points within radius of the segment from a to b.
    static Shape2D Capsule(Vector2 a, Vector2 b, float radius);
    // A simple polygon (convex or not, either winding); inside means a non-zero winding number.
    static Shape2D Polygon(std::vector<Vector2> vertices);

    Kind kind() const { return kind_; }
    // Circle centre, or the first end of a capsule.
    Vector2 center() const { return a_; }
    Vector2 end() const { return b_; }
    float radius() const { return radius_; }
    const std::vector<Vector2>& vertices() const { return vertices_; }

    // True when the point lies inside or on the outline (within kEdgeTolerance).
    bool Contains(Vector2 point) const;

  private:
    explicit Shape2D(Kind kind) : kind_(kind) {}
    bool PolygonContains(Vector2 point) const;

    Kind kind_;
    Vector2 a_;
    Vector2 b_;
    float radius_ = 0.0f;
    std::vector<Vector2> vertices_;
};

}  // namespace town::platform
