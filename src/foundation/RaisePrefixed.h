// Raising a caught failure again with a prefix that says where it happened.
#pragma once

#include <string>

#include "foundation/Exception.h"

namespace town {

// Raises error's own kind again with prefix + its message, error kept as the inner exception.
[[noreturn]] void RaisePrefixed(const Exception& error, const std::string& prefix);

}  // namespace town
