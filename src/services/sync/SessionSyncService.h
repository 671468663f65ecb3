// What the backend delegate, the save timer, the purchase monitor and the web file server ask of
// a session: the server events it turns into banners and rewards, the content check that
// precedes a periodic save, the store's pending purchases, and the restart after a debug reset.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace town {

class CirrantContext;
class CirrantEvent;
class Player;
class Session;

// Service: registry (ServiceRegistry<SessionSyncService>) for the backend delegate, which holds
// no session and reaches the running one, and for the web file server's debug reset, which is
// handed the session it resets; the save timer and the purchase monitor are handed their own
// session's answer. Without the service a server event goes nowhere and no check starts.
class SessionSyncService {
  public:
    virtual ~SessionSyncService() = default;

    // Appends the event to the session's list of server events; false when no session runs.
    virtual bool AddServerEvent(const std::shared_ptr<CirrantEvent>& event) = 0;
    // Starts a content check unless one is running; may be called from a worker thread.
    virtual void CheckForPatching(bool checkForUpdates) = 0;
    // Queues on the session's callback queue the store's resend of its pending purchases, which
    // then runs on the main thread (nothing without a game or a store). Called from a worker
    // thread.
    virtual void CheckPendingTransactions() = 0;

    // A new backend call context answered by the game's backend responder, whose callback is
    // callback.
    virtual std::shared_ptr<CirrantContext> GameResponderContext(
        std::function<void(const std::shared_ptr<CirrantContext>&)> callback) = 0;
    // The debug reset of the server save, on the session it is handed: its running game stops
    // saving (nothing without a game).
    virtual void DisableSaving(Session& session) = 0;
    // The session's player; null before sign-in.
    virtual std::shared_ptr<Player> PlayerOf(Session& session) = 0;
    // Sets the session's reinitialise flag, so its next frame restarts through "Sync".
    virtual void ReinitializeSession(Session& session) = 0;
    // Requests the named state of the session.
    virtual void ChangeState(Session& session, const std::string& state, bool newContext) = 0;
};

}  // namespace town
