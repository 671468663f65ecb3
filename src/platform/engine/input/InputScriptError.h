// A malformed input script; the message names the script and the place in it.
#pragma once

#include <stdexcept>
#include <string>

namespace town::platform {

class InputScriptError : public std::runtime_error {
  public:
    explicit InputScriptError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace town::platform
