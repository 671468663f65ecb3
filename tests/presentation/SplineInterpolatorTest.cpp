// The bounce curve: Catmull-Rom segments with easing, its end hold, and the shipped curves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/services/Folders.h"
#include "presentation/SplineInterpolator.h"
#include "support/TempFolder.h"

namespace town {
namespace {

using platform::Vector2;
using platform::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

SplineInterpolator FourPoints() {
    SplineInterpolator spline;
    spline.AddPoint({1, 1, 1}, 0.0f, {0, 1});
    spline.AddPoint({2, 0, 1}, 0.1f, {0, 1});
    spline.AddPoint({0, 2, 1}, 0.2f, {0, 1});
    spline.AddPoint({4, 4, 4}, 0.3f, {0, 1});
    return spline;
}

TEST(SplineInterpolatorTest, HermiteSegmentsAndTheHoldFromTheLastButOnePoint) {
    SplineInterpolator spline = FourPoints();
    EXPECT_FLOAT_EQ(spline.MaxTime(), 0.3f);
    // Half way through the first segment (u = 0.5); P0 = P1 there.
    const Vector3 p1(1, 1, 1), p2(2, 0, 1), p3(0, 2, 1);
    const Vector3 t1 = (p2 - p1) * 0.5f;
    const Vector3 t2 = (p3 - p1) * 0.5f;
    ExpectNear(spline.GetHermiteAtTime(0.05f), p1 * 0.5f + p2 * 0.5f + t1 * 0.125f - t2 * 0.125f);
    // Segment ends meet the points; from the last-but-one point's time on it holds that point.
    ExpectNear(spline.GetHermiteAtTime(0.0f), p1);
    ExpectNear(spline.GetHermiteAtTime(0.1f), p2);
    ExpectNear(spline.GetHermiteAtTime(0.2f), p3);
    ExpectNear(spline.GetHermiteAtTime(5.0f), p3);
    // Reset forgets the points but keeps MaxTime.
    spline.Reset();
    EXPECT_FLOAT_EQ(spline.MaxTime(), 0.3f);
    EXPECT_TRUE(spline.Nodes().empty());
}

TEST(SplineInterpolatorTest, EaseValues) {
    struct Case {
        float t, k1, k2, expected;
    };
    const Case cases[] = {
        {0.5f, 0.0f, 1.0f, 0.5f},    // the identity
        {1.0f, 0.3f, 0.7f, 1.0f},    // the end of an eased segment
        {0.0f, 0.3f, 0.7f, 0.0f},    // its start
        {1.0f, 0.0f, 1.0f, 1.0f},    // no easing span at the end: no 0 / 0
        {-0.1f, 0.0f, 1.0f, -0.1f},  // before the segment: applied as it stands, finite
    };
    for (const Case& c : cases) {
        const float eased = SplineInterpolator::Ease(c.t, c.k1, c.k2);
        EXPECT_TRUE(std::isfinite(eased)) << c.t << " " << c.k1 << " " << c.k2;
        EXPECT_NEAR(eased, c.expected, 1e-6f) << c.t << " " << c.k1 << " " << c.k2;
    }
    // An eased start moves slower than the identity early on.
    EXPECT_LT(SplineInterpolator::Ease(0.1f, 0.3f, 0.7f), 0.1f);
}

TEST(SplineInterpolatorTest, TooFewPointsGiveTheLastPointInsteadOfReadingPastTheList) {
    SplineInterpolator spline;
    ExpectNear(spline.GetHermiteAtTime(0.1f), Vector3::zero);
    spline.AddPoint({2, 2, 2}, 0.0f, {0, 1});
    spline.AddPoint({3, 3, 3}, 0.2f, {0, 1});
    ExpectNear(spline.GetHermiteAtTime(0.1f), Vector3(3, 3, 3));
}

TEST(SplineInterpolatorTest, LoadDataReadsPointsWithMissingComponentsAsZero) {
    test::TempFolder folder;
    platform::Folders::Reset();
    platform::Folders::SetStreamingAssetsPath(folder.Path());
    folder.Write("curve.json",
                 R"([{"scale": {"x": 1, "y": 2}, "easeIO": {"y": 1}, "time": 0},
                     {"scale": {"x": 1, "y": 1, "z": 1}, "easeIO": {"x": 0.2, "y": 0.8}, "time": 0.25},
                     {"scale": {}, "easeIO": {}, "time": 0.5}])");
    SplineInterpolator spline;
    spline.LoadData("curve.json");
    platform::Folders::Reset();
    ASSERT_EQ(spline.Nodes().size(), 3u);
    ExpectNear(spline.Nodes()[0].Point, Vector3(1, 2, 0));
    EXPECT_EQ(spline.Nodes()[0].EaseIO, Vector2(0, 1));
    EXPECT_EQ(spline.Nodes()[1].EaseIO, Vector2(0.2f, 0.8f));
    EXPECT_FLOAT_EQ(spline.MaxTime(), 0.5f);
}

// The shipped bounce curves start from the object's own size where a bounce starts from rest,
// and every one ends at rest size or at the pressed size that the release half starts from.
TEST(SplineInterpolatorTest, ShippedBounceCurvesFitTogether) {
    platform::Folders::Reset();
    platform::Folders::SetStreamingAssetsPath(std::string(TOWN_SOURCE_DIR) +
                                              "/content/StreamingAssets");
    SplineInterpolator bounce, start, end;
    bounce.LoadData("bounce.json");
    start.LoadData("bounce_start.json");
    end.LoadData("bounce_end.json");
    platform::Folders::Reset();
    for (const SplineInterpolator* spline : {&bounce, &start, &end}) {
        ASSERT_GE(spline->Nodes().size(), 3u);
        EXPECT_GT(spline->MaxTime(), 0.0f);
    }
    ExpectNear(bounce.GetHermiteAtTime(0.0f), Vector3::one);
    ExpectNear(bounce.GetHermiteAtTime(bounce.MaxTime()), Vector3::one);
    ExpectNear(start.GetHermiteAtTime(0.0f), Vector3::one);
    ExpectNear(end.GetHermiteAtTime(0.0f), start.GetHermiteAtTime(start.MaxTime()));
    ExpectNear(end.GetHermiteAtTime(end.MaxTime()), Vector3::one);
}

}  // namespace
}  // namespace town
