// Clip events kept in time order.
#include "platform/engine/animation/AnimationClip.h"

#include <algorithm>

namespace town::platform {

void AnimationClip::AddEvent(AnimationEvent event) {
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

}  // namespace town::platform
