// What the real-money store asks of the session that drives it: its game's store, resources and
// saved state, the local player, the purchase monitor and the native message handlers.
#pragma once

#include <functional>
#include <string>

#include "foundation/Value.h"

namespace town {

class Game;
class KXAnalytics;
class ResourceManager;
class RmtStore;
class Session;

// Service: ServiceRegistry<StoreSessionService>, since the store sits below the session and holds
// it by name only; the session layer answers. Without one the store runs on its own: no game, no
// player, no monitor, no native messages.
class StoreSessionService {
  public:
    using GamestateWriter = std::function<void(const DictPtr&)>;
    using MessageHandler = std::function<void(const DictPtr& message, const Value& userData)>;

    virtual ~StoreSessionService() = default;

    // The store of the session's game; null without a game or a store.
    virtual RmtStore* StoreOf(Session& session) = 0;
    // The session's game; null before one is made.
    virtual Game* GameOf(Session& session) = 0;
    // The resources of the session's game; null without a game.
    virtual ResourceManager* ResourcesOf(Session& session) = 0;
    // The local player's id; empty before sign-in.
    virtual std::string PlayerIdOf(Session& session) = 0;
    // Changes the game-state dictionary under the game's lock; nothing without a game.
    virtual void LockedGameStateChange(Session& session, const GamestateWriter& writer) = 0;
    // Starts the session's purchase monitor anew; nothing without one.
    virtual void RestartTransactionMonitor(Session& session) = 0;
    // The handlers of the native side's messages, by request id.
    virtual void RegisterExternalCallback(Session& session, const std::string& requestId,
                                          MessageHandler handler) = 0;
    virtual void UnregisterExternalCallback(Session& session, const std::string& requestId) = 0;
    // Requests the named state of the session.
    virtual void ChangeState(Session& session, const std::string& state) = 0;

    // --- For the billing listeners ---
    // The session's analytics recorder; null without one.
    virtual KXAnalytics* AnalyticsOf(Session& session) = 0;
};

}  // namespace town
