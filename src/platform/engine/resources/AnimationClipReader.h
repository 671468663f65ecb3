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
//  "curves": [{"path": "hips/leg_l",
//              "position": [{"time": 0, "value": [x, y, z]}, ...],
//              "rotation": [{"time": 0, "value": [x, y, z]}, ...],
//              "scale": [{"time": 0, "value": [x, y, z]}, ...]}],
//  "events": [{"time": 0.5, "functionName": "OnStep", "stringParameter": "left",
//              "floatParameter": 0, "intParameter": 0}]}
// Only "length" is required; an event needs "time" and "functionName". A curve needs "path"
// (below the animated object, "" for the object itself) and any of the three channels; a key
// needs "time" and "value". A rotation value of three numbers is Euler angles in degrees (the
// order Quaternion::Euler takes), of four a quaternion [x, y, z, w] (normalised on reading).
// Within a channel key times rise strictly and stay within [0, length]; two curves of one
// path make the file bad.
class AnimationClipReader {
  public:
    static std::shared_ptr<AnimationClip> Read(std::span<const uint8_t> bytes,
                                               const AssetFormats::Context& context,
                                               std::string& error);
};

}  // namespace town::platform
