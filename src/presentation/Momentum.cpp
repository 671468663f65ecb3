/*
 * Keeps a short window of recent positions and turns their differences into a smoothed velocity,
 * per sample rather than per second.
 */
#include "presentation/Momentum.h"

namespace town {

void Momentum::TrackForSmoothing(platform::Vector3 position) {
    lastPositions.push_back(position);
    while (static_cast<int32_t>(lastPositions.size()) > smoothingIterations &&
           !lastPositions.empty())
        lastPositions.pop_front();
}

void Momentum::CalculateSmoothVelocity() {
    platform::Vector3 v;
    // Newer steps dominate: x positions 0, 10, 30 give 9, then 0.9 + 18 = 18.9. Fewer than two
    // positions give the starting value.
    for (size_t i = 1; i < lastPositions.size(); ++i)
        v = v * 0.1f + (lastPositions[i] - lastPositions[i - 1]) * 0.9f;
    velocity = v;
}

}  // namespace town
