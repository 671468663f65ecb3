// A skinned display state's setting: the clip's play settings plus its events file and props.
#pragma once

#include <optional>
#include <string>

#include "platform/engine/Vector3.h"
#include "presentation/ULAnimationSetting.h"

namespace town {

class SkeletonAnimationSetting : public ULAnimationSetting {
  public:
    // Resource path of the state's animation-event file.
    std::optional<std::string> animationEventsKey;
    std::optional<std::string> itemResource;
    std::optional<std::string> objectResource;
    // The bone each prop hangs on; none means the skeleton's root.
    std::optional<std::string> itemBone;
    std::optional<std::string> objectBone;
    platform::Vector3 itemScale{1.0f, 1.0f, 1.0f};
    platform::Vector3 objectScale{1.0f, 1.0f, 1.0f};
    // Kept with the setting; nothing reads it.
    bool unloadable = false;
};

}  // namespace town
