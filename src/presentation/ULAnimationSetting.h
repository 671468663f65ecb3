// How one display state's skeletal clip is played: its template, blend, wrap, play mode, layer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/animation/AnimationModes.h"
#include "platform/engine/animation/WrapMode.h"

namespace town {

// A plain record; the destructor is virtual only so a model can tell its settings' kind.
class ULAnimationSetting {
  public:
    virtual ~ULAnimationSetting() = default;

    // Resource path of the template that carries the state's clip.
    std::optional<std::string> resource;
    platform::AnimationBlendMode blendMode = platform::AnimationBlendMode::Blend;
    platform::WrapMode wrapMode = platform::WrapMode::Default;
    platform::PlayMode playMode = platform::PlayMode::StopSameLayer;
    int32_t layer = 0;
};

}  // namespace town
