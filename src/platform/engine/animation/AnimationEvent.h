// A call at a time of an animation clip, made on the components of the animated object.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace town::platform {

class AnimationState;
class SceneObject;

// When a playing clip passes `time`, the animation component sends `functionName` with a copy
// of this event as the argument (SceneObject::SendMessage); receivers take it with
// std::any_cast<const AnimationEvent&>.
struct AnimationEvent {
    // Seconds into the clip.
    float time = 0.0f;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0.0f;
    int32_t intParameter = 0;
    // Held weakly: a clip is shared and may outlive the objects its events name.
    std::weak_ptr<SceneObject> objectReferenceParameter;

    // Set on the delivered copy: the state that passed the event.
    std::shared_ptr<AnimationState> animationState;
};

}  // namespace town::platform
