// A session sync answer that does nothing: the base of doubles that record one member.
#pragma once

#include <memory>
#include <string>

#include "backend/data/CirrantContextDelegate.h"
#include "services/sync/SessionSyncService.h"

namespace town::test {

class IdleSessionSync : public SessionSyncService {
  public:
    bool AddServerEvent(const std::shared_ptr<CirrantEvent>&) override { return false; }
    void CheckForPatching(bool) override {}
    void CheckPendingTransactions() override {}
    std::shared_ptr<CirrantContext> GameResponderContext(CirrantContextDelegate) override {
        return nullptr;
    }
    void DisableSaving(Session&) override {}
    std::shared_ptr<Player> PlayerOf(Session&) override { return nullptr; }
    void ReinitializeSession(Session&) override {}
    void ChangeState(Session&, const std::string&, bool) override {}
};

}  // namespace town::test
