// Math types: the conversions and inverses that other code leans on.
#include <gtest/gtest.h>

#include "platform/engine/Bounds.h"
#include "platform/engine/Matrix4x4.h"
#include "platform/engine/Plane.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Rect.h"

namespace town::platform {
namespace {

void ExpectNear(Vector3 expected, Vector3 actual, float tolerance = 1e-4f) {
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

TEST(MathTest, EulerAppliesZThenXThenY) {
    // Turning forward by 90 about x points it down; y then turns it no further, z first
    // rolls it in place.
    ExpectNear(Vector3(0, -1, 0), Quaternion::Euler(90, 0, 0) * Vector3::forward);
    ExpectNear(Vector3(1, 0, 0), Quaternion::Euler(0, 90, 0) * Vector3::forward);
    ExpectNear(Vector3(0, 1, 0), Quaternion::Euler(0, 0, 90) * Vector3::right);
    // Order check: z (right -> up), then x (up -> forward), then y (forward -> right).
    ExpectNear(Vector3(1, 0, 0), Quaternion::Euler(90, 90, 90) * Vector3::right);
}

TEST(MathTest, EulerRoundTrip) {
    struct Case {
        Vector3 euler;
        Vector3 expected;  // what eulerAngles reads back
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},         {{10, 20, 30}, {10, 20, 30}},
        {{-30, 0, 0}, {330, 0, 0}},     {{45, 270, 359}, {45, 270, 359}},
        {{0, 720 + 15, 0}, {0, 15, 0}}, {{89, 60, 0}, {89, 60, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.euler.ToString());
        Quaternion q = Quaternion::Euler(c.euler);
        ExpectNear(c.expected, q.eulerAngles(), 2e-2f);
        EXPECT_TRUE(Quaternion::Euler(q.eulerAngles()) == q);
    }
    // Straight down: the angles differ but give back the same rotation.
    Quaternion down = Quaternion::Euler(90, 30, 40);
    EXPECT_NEAR(90.0f, down.eulerAngles().x, 0.1f);
    Quaternion back = Quaternion::Euler(down.eulerAngles());
    ExpectNear(down * Vector3::right, back * Vector3::right, 1e-3f);
    ExpectNear(down * Vector3::up, back * Vector3::up, 1e-3f);
}

TEST(MathTest, LookRotationAndInverse) {
    Vector3 dir = Vector3(1, 1, -0.81649655f).normalized();
    Quaternion q = Quaternion::LookRotation(dir, Vector3(1, 1, 1));
    ExpectNear(dir, q * Vector3::forward);
    // Up lies in the plane of forward and the hint, on the hint's side.
    Vector3 up = q * Vector3::up;
    EXPECT_NEAR(0.0f, Vector3::Dot(up, dir), 1e-4f);
    EXPECT_GT(Vector3::Dot(up, Vector3(1, 1, 1)), 0.0f);
    ExpectNear(Vector3(0.3f, -2, 5), Quaternion::Inverse(q) * (q * Vector3(0.3f, -2, 5)));
    // Degenerate inputs: zero forward, and up parallel to forward.
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero) == Quaternion::identity);
    ExpectNear(Vector3::up, Quaternion::LookRotation(Vector3::up, Vector3::up) * Vector3::forward);
}

TEST(MathTest, MatrixInverse) {
    Matrix4x4 m =
        Matrix4x4::TRS(Vector3(3, -4, 5), Quaternion::Euler(20, 40, 60), Vector3(2, 0.5f, 3));
    Matrix4x4 product = m * m.inverse();
    EXPECT_TRUE(product.isIdentity());
    Vector3 p(1, 2, 3);
    ExpectNear(p, m.inverse().MultiplyPoint(m.MultiplyPoint(p)));
    // A projection round-trips a point too (with the divide by w).
    Matrix4x4 proj = Matrix4x4::Perspective(60, 1.5f, 0.3f, 1000);
    Vector3 v(2, -1, -10);
    ExpectNear(v, proj.inverse().MultiplyPoint(proj.MultiplyPoint(v)), 1e-3f);
    // Singular: zero matrix instead of garbage.
    EXPECT_TRUE(Matrix4x4::Scale(Vector3(1, 0, 1)).inverse() == Matrix4x4::zero);
    // Vectors ignore translation.
    ExpectNear(Vector3(2, 0, 0),
               Matrix4x4::TRS(Vector3(9, 9, 9), Quaternion::identity, Vector3(2, 2, 2))
                   .MultiplyVector(Vector3::right));
}

TEST(MathTest, BoundsAndPlane) {
    Bounds b(Vector3::zero, Vector3(2, 2, 2));
    b.Encapsulate(Vector3(3, 0, 0));
    ExpectNear(Vector3(-1, -1, -1), b.min());
    ExpectNear(Vector3(3, 1, 1), b.max());
    // Touching boxes intersect; separated ones do not.
    EXPECT_TRUE(b.Intersects(Bounds(Vector3(4, 0, 0), Vector3(2, 2, 2))));
    EXPECT_FALSE(b.Intersects(Bounds(Vector3(4.01f, 0, 0), Vector3(2, 2, 2))));
    float d = 0;
    EXPECT_TRUE(b.IntersectRay(Ray(Vector3(-5, 0, 0), Vector3::right), d));
    EXPECT_FLOAT_EQ(4.0f, d);
    EXPECT_FALSE(b.IntersectRay(Ray(Vector3(-5, 0, 0), Vector3::left), d));

    Plane ground(Vector3(0, 0, 1), Vector3::zero);
    float enter = 0;
    EXPECT_TRUE(ground.Raycast(Ray(Vector3(0, 0, 10), Vector3(1, 0, -1)), enter));
    ExpectNear(Vector3(10, 0, 0), Ray(Vector3(0, 0, 10), Vector3(1, 0, -1)).GetPoint(enter));
    EXPECT_FALSE(ground.Raycast(Ray(Vector3(0, 0, 10), Vector3(1, 0, 0)), enter));  // parallel
    EXPECT_FALSE(ground.Raycast(Ray(Vector3(0, 0, 10), Vector3(0, 0, 1)), enter));  // behind
    EXPECT_FLOAT_EQ(-10.0f, enter);
}

TEST(MathTest, RectEdges) {
    Rect r(10, 20, 30, 40);
    EXPECT_TRUE(r.Contains(Vector2(10, 20)));
    EXPECT_FALSE(r.Contains(Vector2(40, 30)));  // the maximum edge is outside
    EXPECT_TRUE(r.Overlaps(Rect(39, 59, 5, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(40, 20, 5, 5)));
    EXPECT_EQ("(1.5, -2.0)", Vector2(1.5f, -2).ToString());
}

}  // namespace
}  // namespace town::platform
