/*
 * Answers the store's questions about a session by forwarding each one to the session or to the
 * game and player it holds. It keeps no state of its own, so every answer reflects the session
 * passed in at that moment. Where the game, player or monitor is absent, the lookups give null or
 * an empty string and the actions do nothing.
 */
#include "session/SessionStoreAccess.h"

#include <utility>

#include "gamestate/Game.h"
#include "gamestate/Player.h"
#include "services/store/KXTransactionMonitor.h"
#include "services/store/RmtStore.h"
#include "session/Session.h"

namespace town {

RmtStore* SessionStoreAccess::StoreOf(Session& session) {
    // The pointer is borrowed: the game's smart pointer keeps ownership, so callers should not
    // hold it beyond the game.
    return session.TheGame() ? session.TheGame()->store.get() : nullptr;
}

Game* SessionStoreAccess::GameOf(Session& session) { return session.TheGame().get(); }

ResourceManager* SessionStoreAccess::ResourcesOf(Session& session) {
    return session.TheGame() ? session.TheGame()->resourceManager.get() : nullptr;
}

std::string SessionStoreAccess::PlayerIdOf(Session& session) {
    // An empty id therefore also means that no player is loaded.
    return session.ThePlayer() ? session.ThePlayer()->PlayerFolder() : std::string();
}

void SessionStoreAccess::LockedGameStateChange(Session& session, const GamestateWriter& writer) {
    // Without a game the writer is dropped unrun, and the caller gets no sign of it.
    if (session.TheGame()) session.TheGame()->LockedGameStateChange(writer);
}

void SessionStoreAccess::RestartTransactionMonitor(Session& session) {
    if (session.TransactionMonitor()) session.TransactionMonitor()->Start();
}

void SessionStoreAccess::RegisterExternalCallback(Session& session, const std::string& requestId,
                                                  MessageHandler handler) {
    session.RegisterExternalCallback(requestId, std::move(handler));
}

void SessionStoreAccess::UnregisterExternalCallback(Session& session,
                                                    const std::string& requestId) {
    session.unregisterExternalCallback(requestId, nullptr);
}

void SessionStoreAccess::ChangeState(Session& session, const std::string& state) {
    session.ChangeState(state);
}

KXAnalytics* SessionStoreAccess::AnalyticsOf(Session& session) { return session.Analytics.get(); }

}  // namespace town
