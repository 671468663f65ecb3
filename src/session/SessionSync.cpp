/*
 * Carries requests from the sync services to a session. Some calls name their session; the others
 * go to the one Target picks and do nothing when there is none. Checking pending purchases is the
 * one request that is queued here instead of being carried out during the call.
 */
#include "session/SessionSync.h"

#include <utility>

#include "gamestate/Game.h"
#include "services/store/RmtStore.h"
#include "session/Session.h"
#include "session/SessionDriver.h"

namespace town {

// Resolved on each call, so an instance built without a session follows the running one as it
// changes; the result may be null.
Session* SessionSync::Target() const { return session_ ? session_ : SessionDriver::session_ref; }

bool SessionSync::AddServerEvent(const std::shared_ptr<CirrantEvent>& event) {
    Session* session = Target();
    // False tells the caller that no session took the event.
    if (!session) return false;
    session->AddCirrantEvent(event);
    return true;
}

void SessionSync::CheckForPatching(bool checkForUpdates) {
    Session* session = Target();
    if (session) session->CheckForPatching(checkForUpdates);
}

void SessionSync::CheckPendingTransactions() {
    // The monitor ticks on a worker thread: the check walks and clears the pending map that the
    // main thread changes, so it only runs from the session's callback queue.
    Session* session = Target();
    if (!session || !session->CallbackQueue()) return;
    session->CallbackQueue()->QueueCallback(
        [session](const DictPtr& /*response*/, const Value& /*userData*/) {
            // Game and store are looked up when the callback runs, not when it is queued, so a
            // game loaded in between is the one checked. The shared copies keep both alive during
            // the check.
            std::shared_ptr<Game> game = session->TheGame();
            std::shared_ptr<RmtStore> store = game ? game->store : nullptr;
            if (store) store->CheckPendingTransactions();
        },
        nullptr, Value());
}

std::shared_ptr<CirrantContext> SessionSync::GameResponderContext(CirrantContextDelegate callback) {
    return Game::CreateCirrantGameResponderContext(std::move(callback));
}

void SessionSync::DisableSaving(Session& session) {
    if (session.TheGame()) session.TheGame()->CanSave = false;
}

std::shared_ptr<Player> SessionSync::PlayerOf(Session& session) { return session.ThePlayer(); }

void SessionSync::ReinitializeSession(Session& session) { session.reinitializeSession(true); }

void SessionSync::ChangeState(Session& session, const std::string& state, bool newContext) {
    session.ChangeState(state, newContext);
}

}  // namespace town
