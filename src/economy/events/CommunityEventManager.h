// The community events run by the server and the player's part in them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace town {

class Session;

// One community event: what the analytics and the event's value resource read of it.
struct CommunityEvent {
    std::string name;
    int32_t id = -1;
    int32_t valueResourceId = -1;
    int32_t prerequisiteQuestId = -1;
};

// So far the empty event tables; the sheet "CommunityEvents" and the backend's event results are
// read once community events are built.
class CommunityEventManager {
  public:
    explicit CommunityEventManager(Session* session) : session(session) {}

    // The event running now; null while no event is active (the event table is still empty).
    std::shared_ptr<CommunityEvent> GetActiveEvent() const { return activeEvent; }
    Session* GetSession() const { return session; }

    // The session whose backend calls report the events; not owned.
    Session* session;

  private:
    std::shared_ptr<CommunityEvent> activeEvent;
};

}  // namespace town
