// The animation controller of a visual, shared by sprite-sheet and skeletal playback.
#pragma once

#include <string>

namespace town {

class ULAnimControllerInterface {
  public:
    virtual ~ULAnimControllerInterface() = default;

    virtual bool HasAnimation(const std::string& name) const = 0;
    virtual bool AnimationEnabled() const = 0;
    virtual void EnableAnimation(bool enabled) = 0;
    virtual void PlayAnimation(const std::string& name) = 0;
    virtual void StopAnimation(const std::string& name) = 0;
    virtual void StopAnimations() = 0;
    // Shows the animation at a position: from 0 (start) to 1 (end) for a sprite sheet, in
    // seconds of the clip for a skeleton.
    virtual void Sample(const std::string& name, float position) = 0;
    // The share of the animation that one application frame advances.
    virtual float NormalizedTimePerFrame(const std::string& name) const = 0;
};

}  // namespace town
