// Clip events of a skeleton handed on to the doll's event data.
#include "presentation/AnimationEventHandlerComponent.h"

#include "presentation/AnimationEventData.h"

namespace town {

void AnimationEventHandlerComponent::HandleAnimationEvent(const platform::AnimationEvent& e) {
    if (auto handler = animationEventHandlerDelegate.lock()) handler->HandleAnimationEvent(e);
}

bool AnimationEventHandlerComponent::ReceiveMessage(std::string_view method,
                                                    const std::any& argument) {
    if (method != AnimationEventData::kHandlerName) return false;
    if (const auto* event = std::any_cast<platform::AnimationEvent>(&argument)) {
        HandleAnimationEvent(*event);
    }
    return true;
}

}  // namespace town
