// The device's back button for the whole app: one handler that knows the current session.
#pragma once

namespace town {

class Session;

// Made on first use and kept for the whole process, across session rebuilds. So far it only
// remembers the session the driver hands it; the close actions come with the back handling.
class AndroidBack {
  public:
    // The single handler.
    static AndroidBack* getInstance();

    // Remembers the current session (not owned).
    void addSession(Session* session) { this->session = session; }
    Session* CurrentSession() const { return session; }

  private:
    AndroidBack() = default;

    Session* session = nullptr;
};

}  // namespace town
