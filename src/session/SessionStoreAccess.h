// The session's answer to the real-money store: its game, the local player, the purchase
// monitor and the native message handlers.
#pragma once

#include <string>

#include "services/store/StoreSessionService.h"

namespace town {

class SessionStoreAccess : public StoreSessionService {
  public:
    RmtStore* StoreOf(Session& session) override;
    Game* GameOf(Session& session) override;
    ResourceManager* ResourcesOf(Session& session) override;
    std::string PlayerIdOf(Session& session) override;
    void LockedGameStateChange(Session& session, const GamestateWriter& writer) override;
    void RestartTransactionMonitor(Session& session) override;
    void RegisterExternalCallback(Session& session, const std::string& requestId,
                                  MessageHandler handler) override;
    void UnregisterExternalCallback(Session& session, const std::string& requestId) override;
    void ChangeState(Session& session, const std::string& state) override;

    // For the billing listeners.
    KXAnalytics* AnalyticsOf(Session& session) override;
};

}  // namespace town
