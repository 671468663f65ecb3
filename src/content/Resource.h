// A currency or good of the game, known by its did.
#pragma once

#include <cstdint>

namespace town {

class Resource {
  public:
    // The amount scaled by fraction (clamped to [0, 1]; NaN counts as 0) in single precision and
    // rounded up, held within the 32-bit range.
    static int32_t Prorate(int32_t amount, float fraction);
};

}  // namespace town
