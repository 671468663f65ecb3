/*
 * Stores timed points and evaluates a smooth curve through them. GetHermiteAtTime finds the
 * segment around a time, bends its parameter with Ease and blends the segment's two ends with
 * tangents taken from the neighbouring points.
 */
#include "presentation/SplineInterpolator.h"

#include <cmath>
#include <numbers>

#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"

namespace town {

void SplineInterpolator::AddPoint(platform::Vector3 pos, float timeInSeconds,
                                  platform::Vector2 easeInOut) {
    mNodes.emplace_back(pos, timeInSeconds, easeInOut);
    if (timeInSeconds > maxTime) maxTime = timeInSeconds;
}

// Points are added to those already held, so call Reset first to replace them. An entry that
// throws leaves the ones before it in place.
void SplineInterpolator::LoadData(const std::string& fname) {
    const std::string text = MVUtils::ReadAllText(MVUtils::GetStreamingAssetsFile(fname));
    ListPtr points = Json::Parse(text).AsList();
    if (!points) throw FormatException("A spline file holds a list of points: " + fname);
    for (const Value& element : *points) {
        DictPtr point = element.AsDictionary();
        if (!point) throw FormatException("A spline point is a dictionary: " + fname);
        platform::Vector3 scale;
        MVUtils::LoadVector3(scale, MVUtils::LoadDict(point, "scale"));
        platform::Vector2 ease;
        MVUtils::LoadVector2(ease, MVUtils::LoadDict(point, "easeIO"));
        AddPoint(scale, MVUtils::LoadFloat(point, "time"), ease);
    }
}

platform::Vector3 SplineInterpolator::GetHermiteAtTime(float t) const {
    const size_t n = mNodes.size();
    if (n == 0) return platform::Vector3::zero;
    if (n < 3) return mNodes.back().Point;
    if (t >= mNodes[n - 2].Time) return mNodes[n - 2].Point;
    // Finds the segment's end. With times 0, 1, 2, 3 and t = 1.5, j stops at 2, so i = 1 and s =
    // 0.5. The cap at n - 2 keeps i + 2 inside the list.
    size_t j = 1;
    while (j < n - 2 && mNodes[j].Time <= t) ++j;
    const size_t i = j - 1;
    const SplineNode& a = mNodes[i];
    const SplineNode& b = mNodes[j];
    const float span = b.Time - a.Time;
    const float s = span != 0.0f ? (t - a.Time) / span : 0.0f;
    const float u = Ease(s, a.EaseIO.x, a.EaseIO.y);
    // The first segment has no earlier point, so its start tangent becomes half the step from p1
    // to p2.
    const platform::Vector3 p0 = i >= 1 ? mNodes[i - 1].Point : a.Point;
    const platform::Vector3 p1 = a.Point;
    const platform::Vector3 p2 = b.Point;
    const platform::Vector3 p3 = mNodes[i + 2].Point;
    const platform::Vector3 t1 = (p2 - p0) * 0.5f;
    const platform::Vector3 t2 = (p3 - p1) * 0.5f;
    const float u2 = u * u;
    const float u3 = u2 * u;
    // At u = 0 only p1 has weight, at u = 1 only p2; at 0.5 the weights are 0.5, 0.5, 0.125 and
    // -0.125.
    return p1 * (2.0f * u3 - 3.0f * u2 + 1.0f) + p2 * (3.0f * u2 - 2.0f * u3) +
           t1 * (u3 - 2.0f * u2 + u) + t2 * (u3 - u2);
}

float SplineInterpolator::Ease(float t, float k1, float k2) {
    constexpr float kPi = std::numbers::pi_v<float>;
    // The distance covered by t = 1, used to scale the result to end at 1. With k1 = k2 = 0.5 it
    // is about 0.637, and t = 0.25 gives 0.093 / 0.637, about 0.146. The pair (0, 0) is not
    // linear: it gives sin(t * pi / 2).
    const float f = 2.0f * k1 / kPi + (k2 - k1) + 2.0f * (1.0f - k2) / kPi;
    float s = 0.0f;
    // Speeds up until k1, runs evenly until k2, then slows down. The tests on k1 and k2 keep the
    // divisions by k1 and 1 - k2 from meeting zero.
    if (t < k1 && k1 > 0.0f) {
        s = k1 * (2.0f / kPi) * (std::sin(t / k1 * kPi / 2.0f - kPi / 2.0f) + 1.0f);
    } else if (t < k2 || k2 >= 1.0f) {
        s = 2.0f * k1 / kPi + t - k1;
    } else {
        s = 2.0f * k1 / kPi + (k2 - k1) +
            (1.0f - k2) * (2.0f / kPi) * std::sin((t - k2) / (1.0f - k2) * kPi / 2.0f);
    }
    return f != 0.0f ? s / f : t;
}

}  // namespace town
