// A spline file of the streaming assets: its points are added or it is refused with one of the
// game's failures; the curve of whatever points were added can be asked at any time, and a curve
// of moderate points at rising times with easing pairs 0 <= k1 <= k2 <= 1 is finite from its
// first point's time on.
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "foundation/Exception.h"
#include "presentation/SplineInterpolator.h"
#include "support/FuzzSupport.h"

namespace {

using town::SplineInterpolator;

bool Finite(const town::platform::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Small enough that the curve's cubic terms cannot overflow.
bool Moderate(float value) { return std::fabs(value) <= 1e6f; }

bool Moderate(const town::platform::Vector3& v) {
    return Moderate(v.x) && Moderate(v.y) && Moderate(v.z);
}

bool WellFormed(const SplineInterpolator& spline) {
    float last = -std::numeric_limits<float>::infinity();
    for (const auto& node : spline.Nodes()) {
        const float k1 = node.EaseIO.x;
        const float k2 = node.EaseIO.y;
        if (!Moderate(node.Point) || !Moderate(node.Time) || node.Time < last) return false;
        if (!(k1 >= 0.0f && k1 <= k2 && k2 <= 1.0f)) return false;
        last = node.Time;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    town::fuzz::Setup();
    town::fuzz::WriteScratch("content/StreamingAssets/fuzz_spline.json", std::span(data, size));
    SplineInterpolator spline;
    try {
        spline.LoadData("fuzz_spline.json");
    } catch (const town::Exception&) {
    }
    std::vector<float> times = {-1.0f, 0.0f, spline.MaxTime(), spline.MaxTime() + 1.0f,
                                std::numeric_limits<float>::quiet_NaN()};
    for (const auto& node : spline.Nodes()) {
        times.push_back(node.Time);
        times.push_back(node.Time + 0.01f);
    }
    const bool wellFormed = !spline.Nodes().empty() && WellFormed(spline);
    for (float time : times) {
        const town::platform::Vector3 value = spline.GetHermiteAtTime(time);
        if (wellFormed && time >= spline.Nodes().front().Time && time <= spline.MaxTime()) {
            town::fuzz::Check(Finite(value), "a well-formed curve is not finite");
        }
    }
    return 0;
}
