// Entry point of the backend client library: whether it has finished starting.
#pragma once

namespace town {

class Cirrant {
  public:
    // True once the library has finished initialising; log dumps do nothing before that.
    static bool IsInitialized();
    // Set by the library core when its start-up completes (and cleared when it shuts down).
    static void SetInitialized(bool initialized);
};

}  // namespace town
