// An animation clip: length, frame rate, wrap mode, the bone curves and the events along it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/animation/AnimationEvent.h"
#include "platform/engine/animation/BoneCurve.h"
#include "platform/engine/animation/WrapMode.h"

namespace town::platform {

// Playing a clip advances time, delivers its events and, through its bone curves, poses the
// bones below the animated object. A clip is a shared resource; events added to it reach every
// animation that plays it (copy it to give one animation events of its own).
class AnimationClip {
  public:
    std::string name;
    // Seconds.
    float length = 0.0f;
    float frameRate = 30.0f;
    // The wrap mode a state made for this clip starts with.
    WrapMode wrapMode = WrapMode::Default;

    // Keeps the events ordered by time; events of equal time keep the order they came in.
    void AddEvent(AnimationEvent event);
    const std::vector<AnimationEvent>& events() const { return events_; }
    void SetEvents(std::vector<AnimationEvent> events);
    // Drops the events that call `functionName` with that text parameter; answers how many.
    size_t RemoveEvents(std::string_view functionName, std::string_view stringParameter);

    // One curve per bone path; a second curve for a path replaces the first.
    void SetCurve(BoneCurve curve);
    const std::vector<BoneCurve>& curves() const { return curves_; }
    // Bumped when the curves change, so the animations bound to them bind again.
    uint64_t curvesVersion() const { return curvesVersion_; }

  private:
    std::vector<AnimationEvent> events_;
    std::vector<BoneCurve> curves_;
    uint64_t curvesVersion_ = 0;
};

}  // namespace town::platform
