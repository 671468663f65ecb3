/*
 * Answers whether a point in the shape's own coordinates lies in it. Circles and capsules compare
 * the distance to a segment with the radius; polygons check their edges first and then count
 * windings.
 */
#include "platform/engine/physics/Shape2D.h"

#include <cmath>
#include <utility>

namespace town::platform {

namespace {

// Distance from p to the segment a-b, in double precision.
double SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    double abx = double(b.x) - a.x, aby = double(b.y) - a.y;
    double apx = double(p.x) - a.x, apy = double(p.y) - a.y;
    double len2 = abx * abx + aby * aby;
    // A segment of no length, as a circle has, would divide by zero; t = 0 measures to point a.
    double t = len2 > 0.0 ? (apx * abx + apy * aby) / len2 : 0.0;
    // Clamping keeps the nearest point on the segment, so beyond an end the distance is to that
    // end, which gives capsules their round caps.
    t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
    double dx = apx - t * abx, dy = apy - t * aby;
    return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

Shape2D Shape2D::Circle(Vector2 center, float radius) {
    Shape2D s(Kind::Circle);
    // Both ends are the centre, so Contains can treat a circle as a capsule of zero length.
    s.a_ = center;
    s.b_ = center;
    s.radius_ = radius;
    return s;
}

Shape2D Shape2D::Capsule(Vector2 a, Vector2 b, float radius) {
    Shape2D s(Kind::Capsule);
    s.a_ = a;
    s.b_ = b;
    s.radius_ = radius;
    return s;
}

Shape2D Shape2D::Polygon(std::vector<Vector2> vertices) {
    Shape2D s(Kind::Polygon);
    s.vertices_ = std::move(vertices);
    return s;
}

bool Shape2D::Contains(Vector2 point) const {
    switch (kind_) {
        case Kind::Circle:
        case Kind::Capsule:
            return SegmentDistance(point, a_, b_) <= double(radius_) + kEdgeTolerance;
        case Kind::Polygon:
            return PolygonContains(point);
    }
    return false;
}

bool Shape2D::PolygonContains(Vector2 point) const {
    size_t n = vertices_.size();
    if (n < 3) return false;
    int winding = 0;
    for (size_t i = 0; i < n; ++i) {
        Vector2 a = vertices_[i];
        Vector2 b = vertices_[(i + 1) % n];
        // Points on an edge are settled here, so the winding count below need not be exact there.
        if (SegmentDistance(point, a, b) <= kEdgeTolerance) return true;
        // Crossing test on the half-open rule so a vertex at the point's height counts once.
        double cross = (double(b.x) - a.x) * (double(point.y) - a.y) -
                       (double(point.x) - a.x) * (double(b.y) - a.y);
        // Only edges passing to the right of the point count. For (1, 1) in the counter-clockwise
        // square from (0, 0) to (2, 2), the right edge goes up with cross = 2 and adds 1; the left
        // edge goes down with cross = 2 and adds nothing.
        if (a.y <= point.y) {
            if (b.y > point.y && cross > 0.0) ++winding;
        } else if (b.y <= point.y && cross < 0.0) {
            --winding;
        }
    }
    // Clockwise outlines give a negative count, so any value but zero is inside.
    return winding != 0;
}

}  // namespace town::platform
