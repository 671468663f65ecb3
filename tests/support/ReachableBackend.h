// The backend counted as reachable while it lives, so that neither the machine's network nor an
// earlier test's cached answer decides whether a session is online.
#pragma once

#include "backend/core/CirrantInternal.h"

namespace town::test {

class ReachableBackend {
  public:
    ReachableBackend() {
        CirrantInternal::S_CheckUpdateTimer = 0;
        CirrantInternal::SetReachabilitySource([] { return true; });
    }
    ~ReachableBackend() {
        CirrantInternal::SetReachabilitySource(nullptr);
        CirrantInternal::S_CheckUpdateTimer = 0;
    }
    ReachableBackend(const ReachableBackend&) = delete;
    ReachableBackend& operator=(const ReachableBackend&) = delete;
};

}  // namespace town::test
