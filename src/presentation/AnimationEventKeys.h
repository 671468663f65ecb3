// Reading the keys of an animation-event node, each failure naming the node and the key.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/Value.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"

namespace town {

class AnimationEventKeys {
  public:
    // Throws FormatException "Animation event node '<node>', key '<key>': <why>".
    [[noreturn]] static void Fail(const std::string& node, std::string_view key,
                                  const std::string& why);
    static std::string Text(const DictPtr& dict, std::string_view key, const std::string& node);
    static float Number(const DictPtr& dict, std::string_view key, const std::string& node);
    static bool Bool(const DictPtr& dict, std::string_view key, const std::string& node);
    // {"x", "y"(, "z")}; a missing component, or the whole object missing, reads as 0.
    static platform::Vector2 Vector2(const DictPtr& dict, std::string_view key,
                                     const std::string& node);
    static platform::Vector3 Vector3(const DictPtr& dict, std::string_view key,
                                     const std::string& node);
    // The objects of "key_frames" (none when absent).
    static std::vector<DictPtr> KeyFrames(const DictPtr& dict, const std::string& node);
    // A second key frame of one time in a node is refused.
    static void CheckNewTime(bool isNew, float time, const std::string& node);
};

}  // namespace town
