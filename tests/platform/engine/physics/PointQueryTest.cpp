/*
 * Checks which bodies PhysicsWorld::QueryPoint reports for a point, and how bodies join, move
 * within and leave a world. A Maker keeps shape parameters and builds the body only when it is
 * handed a world, so the table rows can be written before any world exists. A new body first waits
 * in its world and is found by queries after the next Step; the tests pass a step of 0 to let it
 * join. SetTransform on a joined body and Dispose show in the next query without another step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "platform/engine/physics/BodyFactory.h"
#include "platform/engine/physics/PhysicsWorld.h"

namespace town::platform {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

using Maker = std::function<std::shared_ptr<PhysicsBody>(PhysicsWorld&)>;

// One row of the shape table. The pose is a world position plus a rotation in radians, and the
// point is in world coordinates too. A point exactly on the outline is expected to count as
// inside.
struct Case {
    std::string name;
    Maker make;
    Vector2 position;
    float rotation;
    Vector2 point;
    bool inside;
};

// The parameters are captured by value because the returned Maker is called long after this
// function has ended. The world parameter is named w0 since w is already the width. Both sizes are
// full lengths centred on the body: width 2 at x = 1 reaches from 0 to 2.
Maker Rect(float w, float h) {
    return [=](PhysicsWorld& w0) { return BodyFactory::CreateRectangle(w0, w, h, 1); };
}
Maker Circle(float r) {
    return [=](PhysicsWorld& w) { return BodyFactory::CreateCircle(w, r, 1); };
}
// The height runs from tip to tip and includes both caps. With h = 2 and r = 0.5 the tips lie at y
// = 1 and y = -1, and the straight sides end at y = 0.5 and y = -0.5.
Maker Capsule(float h, float r) {
    return [=](PhysicsWorld& w) { return BodyFactory::CreateCapsule(w, h, r, 1); };
}
// Vertices are relative to the body's position: the L shape moved to (10, 0) holds (10.5, 1.5),
// which is (0.5, 1.5) in its own coordinates.
Maker Poly(std::vector<Vector2> v) {
    return [=](PhysicsWorld& w) { return BodyFactory::CreatePolygon(w, v, 1); };
}
// r is the distance to a vertex, not to an edge, and one vertex lies on the positive x axis.
// NGon(1, 4) is therefore a diamond with a vertex at (1, 0) and an edge through (0.5, 0.5).
Maker NGon(float r, int sides) {
    return [=](PhysicsWorld& w) { return BodyFactory::CreateNGon(w, r, sides, 1); };
}
// The outline is a polygon, so points between vertices may fall outside it though the true ellipse
// holds them. The rows with 16 edges ask at the axis ends, where vertices lie.
Maker Ellipse(float rx, float ry, int edges) {
    return [=](PhysicsWorld& w) { return BodyFactory::CreateEllipse(w, rx, ry, edges, 1); };
}
// Teeth stand on the radius r and reach r + height, so 0.5 and 0.25 give tip corners at 0.75. tip
// is a fraction: with 4 teeth, half of each 90 degree pitch is 45, and 0.5 of that makes a flat
// tip 22.5 degrees wide.
Maker Gear(float r, int teeth, float tip, float height) {
    return [=](PhysicsWorld& w) { return BodyFactory::CreateGear(w, r, teeth, tip, height, 1); };
}
// Corner arcs are centred rx and ry in from the sides: for 2 by 0.75 with radii 0.2 that is (0.8,
// 0.175). seg sets how many straight pieces replace each arc, and 0 leaves the square corner in
// place.
Maker Rounded(float w, float h, float rx, float ry, int seg) {
    return [=](PhysicsWorld& w0) {
        return BodyFactory::CreateRoundedRectangle(w0, w, h, rx, ry, seg, 1);
    };
}
// A pie slice with its apex at the body's origin; angle is the direction of its middle. A span of
// kPi / 2 about kPi / 2 covers 45 to 135 degrees, so (0.3, 0.3) lies on a side edge and (0.5, 0.2)
// is outside.
Maker Arc(float radians, int sides, float r, float angle) {
    return [=](PhysicsWorld& w) {
        return BodyFactory::CreateSolidArc(w, radians, sides, r, angle, 1);
    };
}

// Takes degrees, unlike the rotation of a row, which is in radians. The result is an offset from
// the origin, so rows with another centre add that centre to it.
Vector2 AtAngle(float radius, float degrees) {
    float a = degrees * kPi / 180;
    return Vector2(radius * std::cos(a), radius * std::sin(a));
}

// Each row is one body alone in a world, posed, and one point asked of it.
TEST(PointQueryTest, EveryShapeKindInsideOutsideAndOnItsEdge) {
    const std::vector<Vector2> lShape = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    // Wound the opposite way to lShape, so these rows fail if the answer depends on the direction
    // of the vertices. Its hypotenuse is x + y = 1.
    const std::vector<Vector2> clockwise = {{0, 0}, {0, 1}, {1, 0}};
    // Edge points are paired with near misses, which bounds how much slack the test of a point may
    // allow: the box edge at x = 2 must hit and 2.001 must not. Some slack is still needed, as
    // sines and cosines in float put turned edges slightly off their exact place.
    const Case cases[] = {
        {"box centre", Rect(2, 0.8f), {1, 1}, 0, {1, 1}, true},
        {"box right edge", Rect(2, 0.8f), {1, 1}, 0, {2, 1}, true},
        {"box corner", Rect(2, 0.8f), {1, 1}, 0, {2, 1.4f}, true},
        {"box beyond right edge", Rect(2, 0.8f), {1, 1}, 0, {2.001f, 1}, false},
        {"box beyond top edge", Rect(2, 0.8f), {1, 1}, 0, {1, 1.401f}, false},
        {"box turned: long side now vertical", Rect(2, 0.8f), {0, 0}, kPi / 2, {0, 1}, true},
        {"box turned: short edge", Rect(2, 0.8f), {0, 0}, kPi / 2, {0.4f, 0}, true},
        {"box turned: beyond short edge", Rect(2, 0.8f), {0, 0}, kPi / 2, {0.41f, 0}, false},
        {"box turned: old long axis", Rect(2, 0.8f), {0, 0}, kPi / 2, {1, 0}, false},
        {"circle inside", Circle(0.5f), {-1, 2}, 0, {-0.65f, 2.35f}, true},
        {"circle top edge", Circle(0.5f), {-1, 2}, 0, {-1, 2.5f}, true},
        {"circle diagonal edge",
         Circle(0.5f),
         {-1, 2},
         1,
         Vector2(-1, 2) + AtAngle(0.5f, 45),
         true},
        {"circle beyond edge", Circle(0.5f), {-1, 2}, 0, {-1, 2.502f}, false},
        {"capsule tip", Capsule(2, 0.5f), {0, 0}, 0, {0, 1}, true},
        {"capsule beyond tip", Capsule(2, 0.5f), {0, 0}, 0, {0, 1.002f}, false},
        {"capsule side edge", Capsule(2, 0.5f), {0, 0}, 0, {0.5f, 0}, true},
        {"capsule side edge at cap start", Capsule(2, 0.5f), {0, 0}, 0, {0.5f, 0.5f}, true},
        {"capsule outside the rounded cap", Capsule(2, 0.5f), {0, 0}, 0, {0.5f, 0.6f}, false},
        {"capsule turned: tip", Capsule(2, 0.5f), {0, 0}, kPi / 2, {-1, 0}, true},
        {"capsule turned: side", Capsule(2, 0.5f), {0, 0}, kPi / 2, {0, 0.5f}, true},
        {"capsule turned: beyond side", Capsule(2, 0.5f), {0, 0}, kPi / 2, {0, 0.51f}, false},
        {"polygon L: arm", Poly(lShape), {0, 0}, 0, {0.5f, 1.5f}, true},
        {"polygon L: notch", Poly(lShape), {0, 0}, 0, {1.5f, 1.5f}, false},
        {"polygon L: inner vertical edge", Poly(lShape), {0, 0}, 0, {1, 1.5f}, true},
        {"polygon L: inner horizontal edge", Poly(lShape), {0, 0}, 0, {1.5f, 1}, true},
        {"polygon L: reflex corner", Poly(lShape), {0, 0}, 0, {1, 1}, true},
        {"polygon L: at a vertex's height", Poly(lShape), {0, 0}, 0, {-0.5f, 1}, false},
        {"polygon L: moved", Poly(lShape), {10, 0}, 0, {10.5f, 1.5f}, true},
        {"polygon clockwise: inside", Poly(clockwise), {0, 0}, 0, {0.2f, 0.2f}, true},
        {"polygon clockwise: hypotenuse", Poly(clockwise), {0, 0}, 0, {0.5f, 0.5f}, true},
        {"polygon clockwise: beyond", Poly(clockwise), {0, 0}, 0, {0.6f, 0.6f}, false},
        {"n-gon diamond: vertex", NGon(1, 4), {0, 0}, 0, {1, 0}, true},
        {"n-gon diamond: edge", NGon(1, 4), {0, 0}, 0, {0.5f, 0.5f}, true},
        {"n-gon diamond: beyond edge", NGon(1, 4), {0, 0}, 0, {0.51f, 0.51f}, false},
        {"n-gon diamond turned to a square", NGon(1, 4), {0, 0}, kPi / 4, {0.7f, 0.7f}, true},
        {"ellipse: x vertex", Ellipse(2, 1, 16), {0, 0}, 0, {2, 0}, true},
        {"ellipse: y vertex", Ellipse(2, 1, 16), {0, 0}, 0, {0, 1}, true},
        {"ellipse: beyond y vertex", Ellipse(2, 1, 16), {0, 0}, 0, {0, 1.01f}, false},
        {"ellipse: inside near x", Ellipse(2, 1, 16), {0, 0}, 0, {1.9f, 0}, true},
        {"gear: body", Gear(0.5f, 4, 0.5f, 0.25f), {0, 0}, 0, AtAngle(0.4f, 20), true},
        {"gear: gap", Gear(0.5f, 4, 0.5f, 0.25f), {0, 0}, 0, AtAngle(0.7f, 20), false},
        {"gear: tooth", Gear(0.5f, 4, 0.5f, 0.25f), {0, 0}, 0, AtAngle(0.7f, 67.5f), true},
        {"gear: middle of the flat tip",
         Gear(0.5f, 4, 0.5f, 0.25f),
         {0, 0},
         0,
         AtAngle(0.75f * std::cos(11.25f * kPi / 180), 67.5f),
         true},
        {"gear: tooth tip corner",
         Gear(0.5f, 4, 0.5f, 0.25f),
         {0, 0},
         0,
         AtAngle(0.75f, 78.75f),
         true},
        {"gear: beyond tooth tip",
         Gear(0.5f, 4, 0.5f, 0.25f),
         {0, 0},
         0,
         AtAngle(0.76f, 67.5f),
         false},
        {"rounded rect: side edge", Rounded(2, 0.75f, 0.2f, 0.2f, 2), {0, 0}, 0, {1, 0}, true},
        {"rounded rect: top edge", Rounded(2, 0.75f, 0.2f, 0.2f, 2), {0, 0}, 0, {0, 0.375f}, true},
        {"rounded rect: beyond side",
         Rounded(2, 0.75f, 0.2f, 0.2f, 2),
         {0, 0},
         0,
         {1.001f, 0},
         false},
        {"rounded rect: cut corner",
         Rounded(2, 0.75f, 0.2f, 0.2f, 2),
         {0, 0},
         0,
         {1, 0.375f},
         false},
        {"rounded rect: corner vertex",
         Rounded(2, 0.75f, 0.2f, 0.2f, 2),
         {0, 0},
         0,
         Vector2(0.8f, 0.175f) + AtAngle(0.2f, 45),
         true},
        {"rounded rect: just outside the corner",
         Rounded(2, 0.75f, 0.2f, 0.2f, 2),
         {0, 0},
         0,
         {0.95f, 0.325f},
         false},
        {"rounded rect: inside the corner",
         Rounded(2, 0.75f, 0.2f, 0.2f, 2),
         {0, 0},
         0,
         {0.9f, 0.3f},
         true},
        {"rounded rect: no segments keeps the corner",
         Rounded(2, 0.75f, 0.2f, 0.2f, 0),
         {0, 0},
         0,
         {1, 0.375f},
         true},
        {"arc: middle", Arc(kPi / 2, 4, 1, kPi / 2), {0, 0}, 0, {0, 0.5f}, true},
        {"arc: apex", Arc(kPi / 2, 4, 1, kPi / 2), {0, 0}, 0, {0, 0}, true},
        {"arc: rim vertex", Arc(kPi / 2, 4, 1, kPi / 2), {0, 0}, 0, {0, 1}, true},
        {"arc: side edge", Arc(kPi / 2, 4, 1, kPi / 2), {0, 0}, 0, {0.3f, 0.3f}, true},
        {"arc: outside the span", Arc(kPi / 2, 4, 1, kPi / 2), {0, 0}, 0, {0.5f, 0.2f}, false},
        {"arc: beyond the rim", Arc(kPi / 2, 4, 1, kPi / 2), {0, 0}, 0, {0, 1.01f}, false},
        {"arc turned half a turn: now below",
         Arc(kPi / 2, 4, 1, kPi / 2),
         {0, 0},
         kPi,
         {0, -0.5f},
         true},
        {"arc turned half a turn: not above",
         Arc(kPi / 2, 4, 1, kPi / 2),
         {0, 0},
         kPi,
         {0, 0.5f},
         false},
        {"arc of three quarters: missing wedge",
         Arc(1.5f * kPi, 12, 1, 0),
         {0, 0},
         0,
         {-0.5f, 0},
         false},
        {"arc of three quarters: span", Arc(1.5f * kPi, 12, 1, 0), {0, 0}, 0, {0, 0.5f}, true},
        {"arc of a full turn: centre", Arc(2 * kPi, 8, 1, 0), {0, 0}, 0, {0, 0}, true},
    };
    for (const Case& c : cases) {
        // A fresh world for each row keeps earlier bodies from adding hits.
        PhysicsWorld world;
        auto body = c.make(world);
        // The fatal form ends the test here, before a null body is dereferenced below.
        ASSERT_NE(body, nullptr) << c.name;
        // The pose is set while the body is still waiting to join and must survive the joining
        // step.
        body->SetTransform(c.position, c.rotation);
        world.Step(0);
        auto hits = world.QueryPoint(c.point);
        // Exactly one hit is asked for, so a concave body that answered once for each of several
        // inner pieces would fail, for instance at the reflex corner of the L.
        EXPECT_EQ(hits.size(), c.inside ? 1u : 0u) << c.name;
    }
}

TEST(PointQueryTest, BadShapeParametersMakeNoBody) {
    // Some rows sit just past a limit: a capsule with 0.5 caps needs a height of at least 1, the
    // points (0, 0), (1, 1), (2, 2) enclose no area, and an arc of 7 radians exceeds a full turn
    // of about 6.283.
    const std::pair<std::string, Maker> cases[] = {
        {"zero width box", Rect(0, 1)},
        {"negative circle", Circle(-1)},
        {"not-a-number circle", Circle(std::nanf(""))},
        {"capsule shorter than its caps", Capsule(0.5f, 0.5f)},
        {"two-point polygon", Poly({{0, 0}, {1, 1}})},
        {"flat polygon", Poly({{0, 0}, {1, 1}, {2, 2}})},
        {"two-sided n-gon", NGon(1, 2)},
        {"gear with a tip wider than its base", Gear(0.5f, 9, 1.5f, 0.25f)},
        {"rounded rect with negative radius", Rounded(2, 1, -0.1f, 0.2f, 2)},
        {"arc beyond a full turn", Arc(7, 8, 1, 0)},
        {"arc with no sides", Arc(1, 0, 1, 0)},
    };
    for (const auto& [name, make] : cases) {
        PhysicsWorld world;
        EXPECT_EQ(make(world), nullptr) << name;
        // Both counts are needed: a body left behind by a failed creation would still be pending,
        // and BodyCount alone would not show it before a step.
        EXPECT_EQ(world.PendingCount() + world.BodyCount(), 0u) << name;
    }
}

TEST(PointQueryTest, NewBodiesAnswerAfterTheNextStepAndMovesApplyAtOnce) {
    PhysicsWorld world;
    auto body = BodyFactory::CreateCircle(world, 0.5f, 1);
    EXPECT_TRUE(world.QueryPoint({0, 0}).empty());
    world.Step(0);
    ASSERT_EQ(world.QueryPoint({0, 0}).size(), 1u);

    body->SetTransform({5, 5}, 0);
    EXPECT_TRUE(world.QueryPoint({0, 0}).empty());
    EXPECT_EQ(world.QueryPoint({5, 5}).size(), 1u);
}

TEST(PointQueryTest, OverlappingBodiesAllAnswerInJoinOrderWithTheirUserData) {
    PhysicsWorld world;
    int first = 1, second = 2, third = 3;
    auto a = BodyFactory::CreateRectangle(world, 2, 2, 1);
    auto b = BodyFactory::CreateCircle(world, 1, 1);
    world.Step(0);
    auto c = BodyFactory::CreateNGon(world, 1, 6, 1);  // joins one step later
    world.Step(0);
    // UserData holds the addresses of the locals, which tell the bodies apart in the hits without
    // comparing the bodies themselves.
    a->UserData = &first;
    b->UserData = &second;
    c->UserData = &third;
    b->SetTransform({3, 0}, 0);  // away from the point

    // The point is within the box, whose half width is 1, and within the hexagon. The circle now
    // spans x from 2 to 4, so the two remaining hits must keep their order across the gap it
    // leaves.
    auto hits = world.QueryPoint({0.5f, 0});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0]->Body()->UserData, &first);
    EXPECT_EQ(hits[1]->Body()->UserData, &third);
    EXPECT_FLOAT_EQ(hits[0]->Density(), 1);
}

TEST(PointQueryTest, DisposedBodiesLeaveTheWorldAndOutliveIt) {
    // Held by pointer so that the world can be destroyed while the test still owns its bodies.
    auto world = std::make_unique<PhysicsWorld>();
    auto kept = BodyFactory::CreateCircle(*world, 1, 1);
    auto gone = BodyFactory::CreateCircle(*world, 1, 1);
    // Created before the step, so it joins together with the other two and is one of the hits
    // counted below.
    auto neverStepped = BodyFactory::CreateCircle(*world, 1, 1);
    world->Step(0);
    gone->Dispose();
    // A second Dispose must change nothing.
    gone->Dispose();
    EXPECT_TRUE(gone->IsDisposed());
    EXPECT_EQ(world->QueryPoint({0, 0}).size(), 2u);  // kept and neverStepped
    // Destroying the world disposes the bodies still in it, but the shared pointers keep the
    // objects themselves alive, so they can be asked afterwards.
    world.reset();
    EXPECT_TRUE(kept->IsDisposed());
    EXPECT_TRUE(neverStepped->IsDisposed());
    kept->Dispose();  // no world left: nothing happens
}

}  // namespace
}  // namespace town::platform
