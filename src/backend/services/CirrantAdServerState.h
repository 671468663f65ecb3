// What happened to one of the library's own adverts.
#pragma once

#include <cstdint>

namespace town {

enum class CirrantAdServerState : int32_t { Failed = 0, Retrieved = 1, Closed = 2, Clicked = 3 };

}  // namespace town
