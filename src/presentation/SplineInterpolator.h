// A Catmull-Rom curve through timed 3D points with a per-segment easing; drives the tap bounce.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace town {

// Points are kept in the order added and their times are expected to rise. The curve runs from
// the first point to the last-but-one; the last point only shapes the end tangent, so a curve
// needs at least three points.
class SplineInterpolator {
  public:
    class SplineNode {
      public:
        SplineNode(platform::Vector3 point, float time, platform::Vector2 easeIO)
            : Point(point), Time(time), EaseIO(easeIO) {}
        SplineNode(const SplineNode&) = default;
        SplineNode& operator=(const SplineNode&) = default;

        platform::Vector3 Point;
        float Time = 0.0f;
        // The easing pair (k1, k2) of the segment that starts at this point.
        platform::Vector2 EaseIO;
    };

    SplineInterpolator() = default;

    // Forgets the points; MaxTime is kept.
    void Reset() { mNodes.clear(); }
    // Appends a point; MaxTime rises to its time when that is larger.
    void AddPoint(platform::Vector3 pos, float timeInSeconds, platform::Vector2 easeInOut);
    // Adds the points of a streaming-asset JSON list of {"scale": {x, y, z}, "easeIO": {x, y},
    // "time": t} (a missing component reads 0). A missing file is an IOException, text that is
    // not a list of such entries a FormatException or a cast error.
    void LoadData(const std::string& fname);

    // The largest point time added.
    float MaxTime() const { return maxTime; }
    // The curve's value at the time; the last-but-one point from its time on. Fewer than three
    // points give the last point (or zero with none), not a read past the list.
    platform::Vector3 GetHermiteAtTime(float timeParam) const;
    // Eases the segment parameter t in [0, 1]: k1 eases the start, k2 the end; (0, 1) is the
    // identity. A zero-width easing span is taken as linear there (no division by zero).
    static float Ease(float t, float k1, float k2);

    const std::vector<SplineNode>& Nodes() const { return mNodes; }

  private:
    float maxTime = 0.0f;
    std::vector<SplineNode> mNodes;
};

}  // namespace town
