// The older web client's reply handler types; the game makes no client of its own.
#pragma once

#include <functional>

#include "foundation/Value.h"

namespace town {

class MVServer {
  public:
    // A JSON reply as a string-keyed dictionary, with the caller's user value.
    using JsonResponseHandler = std::function<void(const DictPtr& response, const Value& userData)>;
};

}  // namespace town
