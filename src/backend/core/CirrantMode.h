// The server set the backend library talks to.
#pragma once

#include <cstdint>

namespace town {

enum class CirrantMode : int32_t {
    Development = 0,
    Testing = 1,
    Production = 2,
};

}  // namespace town
