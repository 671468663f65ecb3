// The server-corrected clock of the backend library: the last server time it was told.
#pragma once

#include <cstdint>

namespace town {

class CirrantTime {
  public:
    // Takes a new server time in Unix seconds (0 means none).
    static void UpdateServerTime(int64_t l) { sCirrant_LastServerTime = l; }
    static int64_t LastServerTime() { return sCirrant_LastServerTime; }

  private:
    static inline int64_t sCirrant_LastServerTime = 0;
};

}  // namespace town
