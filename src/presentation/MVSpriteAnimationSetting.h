// A sprite-sheet animation that may also resize the quad and scale the node while it shows.
#pragma once

#include <cstdint>

#include "platform/engine/Vector3.h"
#include "presentation/ULSpriteAnimationSetting.h"

namespace town {

class MVSpriteAnimationSetting : public ULSpriteAnimationSetting {
  public:
    // Whether the state gives its own quad size.
    bool hasQuad = false;
    int32_t width = 1;
    int32_t height = 1;
    // The node's local scale in this state.
    platform::Vector3 scale{1.0f, 1.0f, 1.0f};
};

}  // namespace town
