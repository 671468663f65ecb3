// One sprite-sheet animation: which cells of which texture, played how fast and how often.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Color32.h"

namespace town {

class ULSpriteAnimationSetting {
  public:
    enum class LoopMode : int32_t { None = 0, Loop = 1 };

    virtual ~ULSpriteAnimationSetting() = default;

    // The display state name.
    std::optional<std::string> animName;
    // Material path, or the name of the atlas holding the texture.
    std::optional<std::string> resourceName;
    // Atlas frame name of the sprite sheet.
    std::optional<std::string> texture;
    // Grid offset from the top-left and cell size, in fractions of the texture.
    float cellTop = 0.0f;
    float cellLeft = 0.0f;
    float cellWidth = 1.0f;
    float cellHeight = 1.0f;
    int32_t cellStartColumn = 0;
    int32_t cellColumns = 1;
    int32_t cellCount = 1;
    int32_t framesPerSecond = 1;
    // Sum of the frame durations; 0 when the frame rate rules.
    float timingTotal = 0.0f;
    // Running sums of the frame durations: the end time of each frame.
    std::vector<float> timingList;
    LoopMode loopMode = LoopMode::None;
    bool flipH = false;
    bool flipV = false;
    // Tint of a masked animation.
    platform::Color32 mainColor{0, 0, 0, 0};
    std::optional<std::string> maskName;
};

}  // namespace town
