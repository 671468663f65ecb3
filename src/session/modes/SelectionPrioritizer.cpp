#include "session/modes/SelectionPrioritizer.h"

#include "world/simulation/Simulated.h"

namespace town {

// Negative puts a first: priorities 1 and 3 give -1, and distance decides only between equals.
int32_t Session::SelectionPrioritizer::Compare(const Simulated& a, const Simulated& b) const {
    const int32_t pa = a.SelectionPriority();
    const int32_t pb = b.SelectionPriority();
    if (pa != pb) return pa < pb ? -1 : 1;
    return CompareByDistanceToCamera(a, b);
}

}  // namespace town
