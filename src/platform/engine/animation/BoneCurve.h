// The keyframed local position, rotation and scale of one bone along an animation clip.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace town::platform {

// Keys of each channel are ordered by time. Between two keys a channel is interpolated
// (linearly, rotations by slerp); before the first and after the last key it holds that key's
// value. A channel without keys leaves that part of the bone's transform to other clips.
class BoneCurve {
  public:
    template <typename T>
    struct Key {
        float time = 0.0f;
        T value{};
    };

    // The bone's path below the animated object ("hips/leg_l"), as SceneObject::Find takes it.
    std::string path;
    std::vector<Key<Vector3>> position;
    std::vector<Key<Quaternion>> rotation;
    std::vector<Key<Vector3>> scale;

    std::optional<Vector3> SamplePosition(float time) const;
    std::optional<Quaternion> SampleRotation(float time) const;
    std::optional<Vector3> SampleScale(float time) const;
};

}  // namespace town::platform
