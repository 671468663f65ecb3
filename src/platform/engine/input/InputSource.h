// Where the input stage gets device events from: a script in tests and the headless host, the
// window system in a windowed build.
#pragma once

#include <vector>

#include "platform/engine/input/InputEvent.h"

namespace town::platform {

class InputSource {
  public:
    virtual ~InputSource() = default;
    // Appends, in time order and each only once, the events that happened up to `time`.
    virtual void Poll(double time, std::vector<InputEvent>& out) = 0;
};

}  // namespace town::platform
