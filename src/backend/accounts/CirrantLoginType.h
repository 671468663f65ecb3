// How a backend player signed in.
#pragma once

#include <cstdint>

namespace town {

enum class CirrantLoginType : int32_t {
    Device = 0,
    Cirrant = 1,
    GameCenter = 2,
    Facebook = 3,
    GoogleGS = 4,
    Amazon = 5,
    Email = 6,
};

}  // namespace town
