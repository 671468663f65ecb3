// The session sync service answered by one session, or by the running one.
#pragma once

#include "services/sync/SessionSyncService.h"

namespace town {

class Session;

class SessionSync : public SessionSyncService {
  public:
    // Without a session it answers for the running one (SessionDriver::session_ref), as the
    // backend delegate needs; the save timer is given its own session.
    explicit SessionSync(Session* session = nullptr) : session_(session) {}

    bool AddServerEvent(const std::shared_ptr<CirrantEvent>& event) override;
    void CheckForPatching(bool checkForUpdates) override;

  private:
    Session* Target() const;

    Session* session_;
};

}  // namespace town
