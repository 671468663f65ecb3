// A session sync answer that does nothing: the base of doubles that record one member.
#pragma once

#include <memory>
#include <string>

#include "services/sync/SessionSyncService.h"

namespace town::test {

class IdleSessionSync : public SessionSyncService {
  public:
    bool AddServerEvent(const std::shared_ptr<CirrantEvent>&) override { return false; }
    void CheckForPatching(bool) override {}
    void CheckPendingTransactions() override {}
};

}  // namespace town::test
