// An axis-aligned 3D box by centre and half-size: mesh bounds, culling and hit tests.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/engine/Ray.h"
#include "platform/engine/Vector3.h"

namespace town::platform {

// Stores only the centre and half-size; the corners and the full size are worked out on each call.
// Extents are expected to be non-negative: a negative one puts min above max, and then Contains is
// false for every point.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    Bounds() = default;
    // Takes the full size, as a box is usually described.
    Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    void SetSize(Vector3 s) { extents = s * 0.5f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    // Extents come first because the centre is built from them: corners 2 and 6 on an axis give
    // extent 2 and centre 4.
    void SetMinMax(Vector3 mn, Vector3 mx) {
        extents = (mx - mn) * 0.5f;
        center = mn + extents;
    }

    // Grows to take in a point or another box.
    void Encapsulate(Vector3 p) { SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p)); }
    void Encapsulate(const Bounds& b) {
        SetMinMax(Vector3::Min(min(), b.min()), Vector3::Max(max(), b.max()));
    }
    // The amount is added to the full size, half on each side: a box from 0 to 2 expanded by 2
    // runs from -1 to 3.
    void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
    void Expand(Vector3 amount) { extents += amount * 0.5f; }

    // Touching boxes intersect; edges are inclusive.
    bool Intersects(const Bounds& b) const {
        Vector3 a0 = min(), a1 = max(), b0 = b.min(), b1 = b.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z &&
               a1.z >= b0.z;
    }
    bool Contains(Vector3 p) const {
        Vector3 a0 = min(), a1 = max();
        return p.x >= a0.x && p.x <= a1.x && p.y >= a0.y && p.y <= a1.y && p.z >= a0.z &&
               p.z <= a1.z;
    }
    Vector3 ClosestPoint(Vector3 p) const { return Vector3::Min(Vector3::Max(p, min()), max()); }
    // Zero for a point inside, because ClosestPoint then returns the point itself.
    float SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }

    // Slab test; `distance` is where the ray enters (0 when it starts inside).
    bool IntersectRay(const Ray& ray, float& distance) const {
        // Starting at 0 rather than minus infinity rejects boxes wholly behind the origin. For a
        // slab from 2 to 4, origin 0 and direction 1, the range becomes 2 to 4 and `distance` is
        // 2, counted in lengths of ray.direction. On a miss `distance` is left untouched.
        float tmin = 0.0f;
        float tmax = INFINITY;
        Vector3 lo = min(), hi = max();
        for (int axis = 0; axis < 3; ++axis) {
            float o = ray.origin[axis];
            float d = ray.direction[axis];
            // A ray parallel to this slab never crosses its faces, so the origin must already lie
            // between them; dividing by d would give infinities or NaN.
            if (std::fabs(d) < 1e-12f) {
                if (o < lo[axis] || o > hi[axis]) return false;
                continue;
            }
            float t1 = (lo[axis] - o) / d;
            float t2 = (hi[axis] - o) / d;
            // With a negative direction the high face is reached first, so the pair is put in
            // order of entry and exit.
            if (t1 > t2) std::swap(t1, t2);
            tmin = std::max(tmin, t1);
            tmax = std::min(tmax, t2);
            if (tmin > tmax) return false;
        }
        distance = tmin;
        return true;
    }
    bool IntersectRay(const Ray& ray) const {
        float d;
        return IntersectRay(ray, d);
    }
};

inline bool operator==(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
}
inline bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }

}  // namespace town::platform
