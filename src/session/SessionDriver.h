// The host-side driver of the game session; for now only the running session that the records
// reach the live world through.
#pragma once

namespace town {

class Session;

class SessionDriver {
  public:
    // The running session; null before start-up and in tools without one.
    static inline Session* session_ref = nullptr;
};

}  // namespace town
