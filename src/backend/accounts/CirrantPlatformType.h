// The platforms the backend library knows.
#pragma once

#include <cstdint>

namespace town {

enum class CirrantPlatformType : int32_t {
    System = 0,
    iPhone = 1,
    Android = 2,
    Amazon = 3,
    Blackberry = 4,
    Windows = 5,
    OSX = 6,
};

}  // namespace town
