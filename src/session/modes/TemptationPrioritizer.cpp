/*
 * Compares priorities 1 and 3 as -1, so the smaller ranks first; equal ones fall to the
 * camera-distance comparison.
 */
#include "session/modes/TemptationPrioritizer.h"

#include "world/simulation/Simulated.h"

namespace town {

int32_t Session::TemptationPrioritizer::Compare(const Simulated& a, const Simulated& b) const {
    const int32_t pa = a.TemptationPriority();
    const int32_t pb = b.TemptationPriority();
    if (pa != pb) return pa < pb ? -1 : 1;
    return CompareByDistanceToCamera(a, b);
}

}  // namespace town
