// Reads our animation clip description (JSON) into an AnimationClip.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "platform/engine/animation/AnimationClip.h"
#include "platform/engine/resources/AssetFormats.h"

namespace town::platform {

// {"length": 1.5, "frameRate": 30, "wrapMode": "Loop" (or its number),
//  "events": [{"time": 0.5, "functionName": "OnStep", "stringParameter": "left",
//              "floatParameter": 0, "intParameter": 0}]}
// Only "length" is required; an event needs "time" and "functionName".
class AnimationClipReader {
  public:
    static std::shared_ptr<AnimationClip> Read(std::span<const uint8_t> bytes,
                                               const AssetFormats::Context& context,
                                               std::string& error);
};

}  // namespace town::platform
