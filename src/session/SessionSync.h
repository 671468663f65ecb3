// The session sync service answered by one session, or by the running one.
#pragma once

#include "backend/data/CirrantContextDelegate.h"
#include "services/sync/SessionSyncService.h"

namespace town {

class Session;

class SessionSync : public SessionSyncService {
  public:
    // Without a session it answers for the running one (SessionDriver::session_ref), as the
    // backend delegate needs; the save timer and the purchase monitor are given their own
    // session.
    explicit SessionSync(Session* session = nullptr) : session_(session) {}

    bool AddServerEvent(const std::shared_ptr<CirrantEvent>& event) override;
    void CheckForPatching(bool checkForUpdates) override;
    void CheckPendingTransactions() override;
    std::shared_ptr<CirrantContext> GameResponderContext(CirrantContextDelegate callback) override;
    void DisableSaving(Session& session) override;
    std::shared_ptr<Player> PlayerOf(Session& session) override;
    void ReinitializeSession(Session& session) override;
    void ChangeState(Session& session, const std::string& state, bool newContext) override;

  private:
    Session* Target() const;

    Session* session_;
};

}  // namespace town
