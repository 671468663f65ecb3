#include "content/Resource.h"

#include <cmath>
#include <limits>

namespace town {

int32_t Resource::Prorate(int32_t amount, float fraction) {
    if (std::isnan(fraction) || fraction < 0.0f) fraction = 0.0f;
    if (fraction > 1.0f) fraction = 1.0f;
    const float product = std::ceil(static_cast<float>(amount) * fraction);
    // 2^31 is the first float past the int32 range; the lowest int32 is exactly representable.
    if (product >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (product <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(product);
}

}  // namespace town
