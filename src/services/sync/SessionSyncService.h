// What the backend delegate, the save timer and the purchase monitor ask of a session: the server
// events it turns into banners and rewards, the content check that precedes a periodic save, and
// the store's pending purchases.
#pragma once

#include <memory>

namespace town {

class CirrantEvent;

// Service: registry (ServiceRegistry<SessionSyncService>) for the backend delegate, which holds
// no session and reaches the running one; the save timer and the purchase monitor are handed
// their own session's answer. Without the service a server event goes nowhere and no check starts.
class SessionSyncService {
  public:
    virtual ~SessionSyncService() = default;

    // Appends the event to the session's list of server events; false when no session runs.
    virtual bool AddServerEvent(const std::shared_ptr<CirrantEvent>& event) = 0;
    // Starts a content check unless one is running; may be called from a worker thread.
    virtual void CheckForPatching(bool checkForUpdates) = 0;
    // Has the store of the session's game send its pending purchases again; nothing without a
    // game or a store. Called from a worker thread.
    virtual void CheckPendingTransactions() = 0;
};

}  // namespace town
