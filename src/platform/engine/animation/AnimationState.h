// The play state of one clip in an animation component: time, speed, weight, layer, wrap.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/animation/AnimationModes.h"

namespace town::platform {

class AnimationState {
  public:
    AnimationState(std::string name, std::shared_ptr<AnimationClip> clip);

    const std::string& name() const { return name_; }
    const std::shared_ptr<AnimationClip>& clip() const { return clip_; }
    // The clip's length in seconds.
    float length() const { return clip_->length; }

    // Playing: an enabled state advances each frame. Setting it directly starts or halts the
    // state without stopping others (sampling uses this).
    bool enabled = false;
    float weight = 0.0f;
    // Time multiplier; below 0 time runs back, clamped at 0 and without events.
    float speed = 1.0f;
    // Starts as the clip's.
    WrapMode wrapMode = WrapMode::Default;
    int32_t layer = 0;
    AnimationBlendMode blendMode = AnimationBlendMode::Blend;

    // Seconds since the state started; keeps growing past the end for looping and clamped
    // clips. Setting it jumps without delivering the events in between; an event exactly at
    // the new time is delivered by the next step.
    double time() const { return time_; }
    void SetTime(double time);
    // Time as a fraction of the length (0 for a clip without length).
    double normalizedTime() const;
    void SetNormalizedTime(double normalized);

    // The clip time shown for the state's time under a wrap mode (Default counts as Once):
    // looping repeats, ping-pong runs back and forth, once and clamped stop at the end.
    double PoseTime(WrapMode mode) const;

    // Advances by `seconds` under the wrap mode and appends copies of the events passed, in
    // order. Answers whether a once clip reached its end (the caller stops it).
    bool Advance(double seconds, WrapMode mode, std::vector<AnimationEvent>& passed);

    // Fading towards a weight over time; reaching 0 with stopAtZero stops the state.
    void FadeTo(float target, float seconds, bool stopAtZero);
    bool fading() const { return fading_; }
    void CancelFade() { fading_ = false; }
    // Moves the weight; answers whether the state faded out and must stop.
    bool StepFade(double seconds);
    // Stops and rewinds: disabled, time 0, weight 0, no fade.
    void Reset();

  private:
    std::string name_;
    std::shared_ptr<AnimationClip> clip_;
    double time_ = 0.0;
    // The next step delivers events at exactly the current time too.
    bool fresh_ = true;
    bool fading_ = false;
    bool stopAtZero_ = false;
    float targetWeight_ = 0.0f;
    float fadeRate_ = 0.0f;
};

}  // namespace town::platform
