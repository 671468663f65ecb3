// A velocity estimator over the last few tracked positions: the glide of the world camera and
// the coasting of GUI scroll regions.
#pragma once

#include <cstdint>
#include <deque>

#include "platform/engine/Vector3.h"

namespace town {

// Velocity is in world units per tracked frame, smoothed towards the newest steps.
class Momentum {
  public:
    static constexpr int32_t DEFAULT_SMOOTHING_ITERATIONS = 4;

    Momentum() = default;
    explicit Momentum(int32_t iterations) : smoothingIterations(iterations) {}

    const platform::Vector3& Velocity() const { return velocity; }
    // Velocity zero; the tracked positions stay.
    void Reset() { velocity = platform::Vector3::zero; }
    void ClearTrackPositions() { lastPositions.clear(); }
    // Appends the position, dropping the oldest beyond smoothingIterations.
    void TrackForSmoothing(platform::Vector3 position);
    // Over consecutive tracked pairs, oldest first: v = 0.1 v + 0.9 (newer - older).
    void CalculateSmoothVelocity();
    // Velocity times the amount, per component.
    void ApplyFriction(float amount) { velocity *= amount; }

    int32_t SmoothingIterations() const { return smoothingIterations; }
    const std::deque<platform::Vector3>& LastPositions() const { return lastPositions; }

  private:
    int32_t smoothingIterations = DEFAULT_SMOOTHING_ITERATIONS;
    std::deque<platform::Vector3> lastPositions;
    platform::Vector3 velocity;
};

}  // namespace town
