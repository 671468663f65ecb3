// Equality bit for bit, for kept values: a value set again unchanged keeps what was worked out
// from it, while any real change (a 0 for a -0 too) is noticed. Vector3's own == is approximate.
#pragma once

#include <bit>
#include <cstdint>

#include "platform/engine/Bounds.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector3.h"

namespace town::platform {

inline bool SameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}
inline bool SameBits(Vector3 a, Vector3 b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}
inline bool SameBits(Quaternion a, Quaternion b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z) && SameBits(a.w, b.w);
}
inline bool SameBits(const Bounds& a, const Bounds& b) {
    return SameBits(a.center, b.center) && SameBits(a.extents, b.extents);
}

}  // namespace town::platform
