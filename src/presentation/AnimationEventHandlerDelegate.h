// Something that handles a fired clip event.
#pragma once

#include "platform/engine/animation/AnimationEvent.h"

namespace town {

class AnimationEventHandlerDelegate {
  public:
    virtual ~AnimationEventHandlerDelegate() = default;
    virtual void HandleAnimationEvent(const platform::AnimationEvent& animationEvent) = 0;
};

}  // namespace town
