// Sampling a bone's keyframed channels.
#include "platform/engine/animation/BoneCurve.h"

#include <algorithm>

namespace town::platform {

namespace {

// Samples each channel of a bone through one template: it finds the two keys around the time and
// hands them to the Mix overload for the value's type. Vectors are interpolated linearly and
// rotations by slerp.
Vector3 Mix(Vector3 a, Vector3 b, float t) { return Vector3::LerpUnclamped(a, b, t); }
Quaternion Mix(Quaternion a, Quaternion b, float t) { return Quaternion::Slerp(a, b, t); }

template <typename T>
std::optional<T> SampleKeys(const std::vector<BoneCurve::Key<T>>& keys, float time) {
    // Lets the poser tell a channel without keys from one whose value is zero.
    if (keys.empty()) return std::nullopt;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const BoneCurve::Key<T>& k) { return t < k.time; });
    // The early returns leave times between the first and last key, so next has a key before it.
    auto prev = next - 1;
    const float span = next->time - prev->time;
    // Keys at 1 and 3 sampled at 1.5 give 0.25.
    const float t = span > 0.0f ? (time - prev->time) / span : 0.0f;
    return Mix(prev->value, next->value, t);
}

}  // namespace

std::optional<Vector3> BoneCurve::SamplePosition(float time) const {
    return SampleKeys(position, time);
}

std::optional<Quaternion> BoneCurve::SampleRotation(float time) const {
    return SampleKeys(rotation, time);
}

std::optional<Vector3> BoneCurve::SampleScale(float time) const { return SampleKeys(scale, time); }

}  // namespace town::platform
