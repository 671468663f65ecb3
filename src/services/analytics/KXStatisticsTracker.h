// The frame-time statistics of a session: a component of its own scene object, kept while the
// game runs with statistics tracking on.
#pragma once

#include "platform/engine/Component.h"

namespace town {

class Session;

// So far what the session sets on it; the frame-time buckets and their reports come with the
// statistics.
class KXStatisticsTracker : public platform::Component {
  public:
    static constexpr const char* OBJECT_NAME = "statisticsTracker";

    // The session whose analytics recorder receives the reports (not owned).
    void TheSession(Session* value) { session = value; }
    Session* TheSession() const { return session; }

    // While set, reports are skipped.
    bool Paused = false;

  private:
    Session* session = nullptr;
};

}  // namespace town
