// The result state of content-version and download callbacks.
#pragma once

#include <cstdint>

namespace town {

enum class CirrantState : int32_t { Success = 0, Fail = 1, Update = 2 };

}  // namespace town
