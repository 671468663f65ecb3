// The component on a skeleton's object that receives its clip events and forwards them.
#pragma once

#include <any>
#include <memory>
#include <string_view>

#include "platform/engine/Component.h"
#include "presentation/AnimationEventHandlerDelegate.h"

namespace town {

class AnimationEventHandlerComponent : public platform::Component {
  public:
    // To the handler when one is set.
    void HandleAnimationEvent(const platform::AnimationEvent& animationEvent);
    bool ReceiveMessage(std::string_view method, const std::any& argument) override;

    // The event data to forward to; held weakly: the doll owns it.
    std::weak_ptr<AnimationEventHandlerDelegate> animationEventHandlerDelegate;
};

}  // namespace town
