// What a skeletal controller reads of its animation model, and how a model dresses a skeleton.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/animation/AnimationModes.h"
#include "platform/engine/animation/WrapMode.h"

namespace town {

namespace platform {
class Animation;
}

class ULAnimModelInterface {
  public:
    virtual ~ULAnimModelInterface() = default;

    virtual bool HasAnimation(const std::string& animName) const = 0;
    virtual std::shared_ptr<platform::AnimationClip> AnimClip(
        const std::string& animName) const = 0;
    // These expect a name the model holds.
    virtual platform::AnimationBlendMode AnimBlendMode(const std::string& animName) const = 0;
    virtual platform::WrapMode AnimWrapMode(const std::string& animName) const = 0;
    virtual platform::PlayMode AnimPlayMode(const std::string& animName) const = 0;
    virtual int32_t AnimLayer(const std::string& animName) const = 0;
    // Adds every state's clip to the component under the state's name (and takes them off).
    virtual void ApplyAnimationSettings(platform::Animation& targetAnimation) = 0;
    virtual void UnapplyAnimationSettings(platform::Animation& targetAnimation) = 0;
};

}  // namespace town
