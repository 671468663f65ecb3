/*
 * Turns a few sizes into a body with a single fixture. Each maker checks its parameters, works out
 * the shape around the origin and ends in MakeBody, the one step that changes the world. All
 * outlines pass through CreatePolygon, which drops repeated points and refuses degenerate ones, so
 * the makers above it may produce duplicates. A new body waits in the world's pending list, so
 * point queries find it only after the next Step.
 */
#include "platform/engine/physics/BodyFactory.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace town::platform {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// NaN fails the comparison by itself; isfinite is there to refuse infinity too.
bool Positive(float v) { return std::isfinite(v) && v > 0.0f; }

// Twice the signed area; zero for a degenerate outline.
double DoubleArea(const std::vector<Vector2>& v) {
    // Sums the cross products of neighbouring corners, the last one paired with the first. A 2 by
    // 1 rectangle gives 4 counter-clockwise and -4 clockwise.
    double sum = 0.0;
    for (size_t i = 0; i < v.size(); ++i) {
        const Vector2& a = v[i];
        const Vector2& b = v[(i + 1) % v.size()];
        sum += double(a.x) * b.y - double(b.x) * a.y;
    }
    return sum;
}

Vector2 Polar(double radius, double angle) {
    return Vector2(float(radius * std::cos(angle)), float(radius * std::sin(angle)));
}

// Drops points that repeat the previous one (also the last against the first).
std::vector<Vector2> WithoutRepeats(const std::vector<Vector2>& points) {
    // The outline is treated as closed: A, A, B, C, A becomes A, B, C.
    std::vector<Vector2> out;
    for (const Vector2& p : points) {
        if (out.empty() || !(out.back() == p)) out.push_back(p);
    }
    while (out.size() > 1 && out.back() == out.front()) out.pop_back();
    return out;
}

// Call this only once the parameters have passed, since the body is in the world's pending list
// from its first line on.
std::shared_ptr<PhysicsBody> MakeBody(PhysicsWorld& world, Shape2D shape, float density) {
    auto body = world.CreateBody();
    body->AddFixture(std::move(shape), density);
    return body;
}

}  // namespace

std::shared_ptr<PhysicsBody> BodyFactory::CreateRectangle(PhysicsWorld& world, float width,
                                                          float height, float density) {
    if (!Positive(width) || !Positive(height)) return nullptr;
    float hx = width / 2, hy = height / 2;
    return CreatePolygon(world, {{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}}, density);
}

std::shared_ptr<PhysicsBody> BodyFactory::CreateCircle(PhysicsWorld& world, float radius,
                                                       float density) {
    if (!Positive(radius)) return nullptr;
    return MakeBody(world, Shape2D::Circle(Vector2(), radius), density);
}

std::shared_ptr<PhysicsBody> BodyFactory::CreateCapsule(PhysicsWorld& world, float height,
                                                        float endRadius, float density) {
    if (!Positive(height) || !Positive(endRadius) || height < 2 * endRadius) return nullptr;
    // Half the length of the straight middle part: height 10 with end radius 2 gives 3, and the
    // caps reach 3 + 2 = 5. At height 4 it is 0 and both ends meet in one point.
    float half = height / 2 - endRadius;
    return MakeBody(world, Shape2D::Capsule({0, -half}, {0, half}, endRadius), density);
}

std::shared_ptr<PhysicsBody> BodyFactory::CreatePolygon(PhysicsWorld& world,
                                                        std::vector<Vector2> vertices,
                                                        float density) {
    // This has to come before the area test, because NaN compares false with everything and would
    // pass it.
    for (const Vector2& v : vertices) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y)) return nullptr;
    }
    vertices = WithoutRepeats(vertices);
    // The size is checked after repeats are gone, and the area without its sign, so corners may
    // run in either direction.
    if (vertices.size() < 3 || std::fabs(DoubleArea(vertices)) < 1e-12) return nullptr;
    return MakeBody(world, Shape2D::Polygon(std::move(vertices)), density);
}

std::shared_ptr<PhysicsBody> BodyFactory::CreateEllipse(PhysicsWorld& world, float xRadius,
                                                        float yRadius, int edges, float density) {
    if (!Positive(xRadius) || !Positive(yRadius) || edges < 3) return nullptr;
    std::vector<Vector2> points;
    for (int i = 0; i < edges; ++i) {
        // The angle is the ellipse's parameter, not the direction of the corner. Radii 3 and 1
        // with 4 edges give (3, 0), (0, 1), (-3, 0) and (0, -1).
        double a = kTwoPi * i / edges;
        points.emplace_back(float(xRadius * std::cos(a)), float(yRadius * std::sin(a)));
    }
    return CreatePolygon(world, std::move(points), density);
}

std::shared_ptr<PhysicsBody> BodyFactory::CreateNGon(PhysicsWorld& world, float radius, int sides,
                                                     float density) {
    // CreateEllipse does the checks, so a bad radius or fewer than 3 sides gives null here as
    // well.
    return CreateEllipse(world, radius, radius, sides, density);
}

std::shared_ptr<PhysicsBody> BodyFactory::CreateGear(PhysicsWorld& world, float radius, int teeth,
                                                     float tipPercent, float toothHeight,
                                                     float density) {
    if (!Positive(radius) || !Positive(toothHeight) || teeth < 3 || !std::isfinite(tipPercent) ||
        tipPercent < 0.0f || tipPercent > 1.0f) {
        return nullptr;
    }
    double pitch = kTwoPi / teeth;
    // With 4 teeth the pitch is 90 degrees and a tooth's base 45; a tipPercent of 0.5 makes the
    // tip 22.5. The first tooth then stands from 45 to 90 degrees, with its tip from 56.25 to
    // 78.75.
    double tip = tipPercent * pitch / 2;  // angular width of the flat tip
    double outer = double(radius) + toothHeight;
    std::vector<Vector2> points;
    for (int i = 0; i < teeth; ++i) {
        double a = pitch * i;
        double mid = a + pitch * 0.75;  // the tooth fills the second half of the pitch
        // Four points a tooth: start of the gap, near foot of the tooth, then both ends of the
        // tip. The far foot is the next tooth's first point. A tipPercent of 0 makes both tip
        // points equal, and CreatePolygon drops one.
        points.push_back(Polar(radius, a));
        points.push_back(Polar(radius, a + pitch / 2));
        points.push_back(Polar(outer, mid - tip / 2));
        points.push_back(Polar(outer, mid + tip / 2));
    }
    return CreatePolygon(world, std::move(points), density);
}

std::shared_ptr<PhysicsBody> BodyFactory::CreateRoundedRectangle(PhysicsWorld& world, float width,
                                                                 float height, float xRadius,
                                                                 float yRadius, int segments,
                                                                 float density) {
    if (!Positive(width) || !Positive(height) || !std::isfinite(xRadius) ||
        !std::isfinite(yRadius) || xRadius < 0 || yRadius < 0 || segments < 0) {
        return nullptr;
    }
    double hx = width / 2.0, hy = height / 2.0;
    double rx = std::min<double>(xRadius, hx), ry = std::min<double>(yRadius, hy);
    // With zero radii each arc shrinks to its corner; the repeated points are dropped later, which
    // leaves the plain rectangle.
    if (segments == 0) rx = ry = 0;
    // Corner centres counter-clockwise from the upper right, each arc a quarter turn further.
    const double cx[4] = {hx - rx, -(hx - rx), -(hx - rx), hx - rx};
    const double cy[4] = {hy - ry, hy - ry, -(hy - ry), -(hy - ry)};
    int steps = std::max(segments, 1);
    std::vector<Vector2> points;
    for (int c = 0; c < 4; ++c) {
        // Both ends of the arc are included, because the straight sides are the lines from one
        // arc's last point to the next arc's first.
        for (int s = 0; s <= steps; ++s) {
            // For example c = 1, s = 1 and 2 steps give 135 degrees, the middle of the upper left
            // corner.
            double a = std::numbers::pi / 2 * (c + double(s) / steps);
            points.emplace_back(float(cx[c] + rx * std::cos(a)), float(cy[c] + ry * std::sin(a)));
        }
    }
    return CreatePolygon(world, std::move(points), density);
}

std::shared_ptr<PhysicsBody> BodyFactory::CreateSolidArc(PhysicsWorld& world, float radians,
                                                         int sides, float radius, float angle,
                                                         float density) {
    if (!Positive(radians) || radians > kTwoPi + 1e-6 || sides < 1 || !Positive(radius) ||
        !std::isfinite(angle)) {
        return nullptr;
    }
    // The tolerance matters because 2 pi as a float is slightly larger than as a double. A full
    // turn leaves out the centre and the closing point, which would repeat the first, so it needs
    // at least 3 sides to make a body.
    bool full = radians >= kTwoPi - 1e-6;
    // A quarter turn around angle 0 with 2 sides has arc points at -45, 0 and 45 degrees, plus the
    // centre.
    double start = double(angle) - double(radians) / 2;
    std::vector<Vector2> points;
    if (!full) points.push_back(Vector2());
    int count = full ? sides : sides + 1;
    for (int i = 0; i < count; ++i) points.push_back(Polar(radius, start + radians * i / sides));
    return CreatePolygon(world, std::move(points), density);
}

}  // namespace town::platform
