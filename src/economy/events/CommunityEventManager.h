// The community events run by the server and the player's part in them.
#pragma once

namespace town {

class Session;

// So far the empty event tables; the sheet "CommunityEvents" and the backend's event results are
// read once community events are built.
class CommunityEventManager {
  public:
    explicit CommunityEventManager(Session* session) : session(session) {}

    // The session whose backend calls report the events; not owned.
    Session* session;
};

}  // namespace town
