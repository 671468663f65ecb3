// An animation clip: length, frame rate, wrap mode and the events along it.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/animation/AnimationEvent.h"
#include "platform/engine/animation/WrapMode.h"

namespace town::platform {

// Headless clips carry no curves: playing one advances time and delivers its events. A clip is
// a shared resource; events added to it reach every animation that plays it.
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

  private:
    std::vector<AnimationEvent> events_;
};

}  // namespace town::platform
