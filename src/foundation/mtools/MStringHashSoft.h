// The default key hash of MStringHash: cheap, order-blind, and so prone to collisions.
#pragma once

#include <cstdint>
#include <string_view>

namespace town {

class MStringHashSoft {
  public:
    // The key's length plus the sum of its characters, in UTF-16 code units, wrapping.
    static int32_t Hash(std::string_view key);
};

}  // namespace town
