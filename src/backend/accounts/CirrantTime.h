// The server-corrected clock of the backend library: the last server time it was told.
#pragma once

#include <cstdint>

#include "platform/services/Clock.h"

namespace town {

class CirrantTime {
  public:
    // Takes a new server time in Unix seconds (0 means none), noting the device's time since
    // start-up so the clock runs on from it.
    static void UpdateServerTime(int64_t l) {
        sCirrant_LastServerTime = l;
        sRelative_LastServerUpdateTime = platform::Clock::RealtimeSinceStartup();
    }
    static int64_t LastServerTime() { return sCirrant_LastServerTime; }
    // Unix seconds: the device's UTC time while no server time is known, else the last server
    // time plus the device time since it arrived (immune to changes of the wall clock).
    static int64_t AdjustedServerTime() {
        if (sCirrant_LastServerTime == 0) return platform::Clock::UnixSeconds();
        return sCirrant_LastServerTime +
               static_cast<int64_t>(platform::Clock::RealtimeSinceStartup() -
                                    sRelative_LastServerUpdateTime);
    }

  private:
    static inline int64_t sCirrant_LastServerTime = 0;
    static inline double sRelative_LastServerUpdateTime = 0.0;
};

}  // namespace town
