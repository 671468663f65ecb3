// Clip events kept in time order, and the clip's bone curves.
#include "platform/engine/animation/AnimationClip.h"

#include <algorithm>

namespace town::platform {

// Keeps a clip's events in ascending time and its bone curves unique by path. Both ways of storing
// events clear the state pointer, which belongs only on delivered copies. Every curve change
// raises a version number that pose bindings compare.
void AnimationClip::AddEvent(AnimationEvent event) {
    // The binary search relies on events_ already being sorted, which SetEvents ensures for a
    // whole list.
    auto at = std::upper_bound(
        events_.begin(), events_.end(), event.time,
        [](float time, const AnimationEvent& existing) { return time < existing.time; });
    event.animationState = nullptr;
    events_.insert(at, std::move(event));
}

void AnimationClip::SetEvents(std::vector<AnimationEvent> events) {
    for (auto& e : events) e.animationState = nullptr;
    std::stable_sort(
        events.begin(), events.end(),
        [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    events_ = std::move(events);
}

size_t AnimationClip::RemoveEvents(std::string_view functionName,
                                   std::string_view stringParameter) {
    // Both strings must match exactly.
    return std::erase_if(events_, [&](const AnimationEvent& e) {
        return e.functionName == functionName && e.stringParameter == stringParameter;
    });
}

void AnimationClip::SetCurve(BoneCurve curve) {
    // Raised before the loop, so replacing and appending both count as a change.
    ++curvesVersion_;
    for (auto& existing : curves_) {
        if (existing.path == curve.path) {
            existing = std::move(curve);
            return;
        }
    }
    curves_.push_back(std::move(curve));
}

}  // namespace town::platform
