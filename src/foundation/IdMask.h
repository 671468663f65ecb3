// How device and account ids appear in logs: all but their last four characters hidden.
#pragma once

#include <string>

namespace town {

class IdMask {
  public:
    // Every character but the last four becomes '*' (characters, not bytes, of UTF-8 text).
    static std::string AllButLastFour(const std::string& text);
};

}  // namespace town
