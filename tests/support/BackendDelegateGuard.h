// Puts the backend library's registered delegates and its offline flag back after a test.
#pragma once

#include <memory>
#include <vector>

#include "backend/core/CirrantInternal.h"
#include "backend/transport/CirrantDelegateArray.h"
#include "services/sync/KXContentPatcherCirrantVersionsDelegate.h"

namespace town::test {

// Delegates registered during the test are unregistered (a content patcher's is unlinked from
// its patcher first), those registered before it come back,
// and the library is online again when it was before (with its reachability timer as it was).
class BackendDelegateGuard {
  public:
    BackendDelegateGuard()
        : registered_(CirrantInternal::Delegate()->Modules()),
          offline_(CirrantInternal::IsOffline()),
          checkUpdateTimer_(CirrantInternal::S_CheckUpdateTimer) {}
    ~BackendDelegateGuard() {
        CirrantInternal& library = *CirrantInternal::instance();
        for (const auto& delegate : CirrantInternal::Delegate()->Modules()) {
            // A patcher and its callback object hold each other until the check ends.
            if (auto patching =
                    std::dynamic_pointer_cast<KXContentPatcher::CirrantVersionsDelegate>(delegate))
                patching->Unlink();
            library.UnregisterDelegate(delegate);
        }
        for (const auto& delegate : registered_) library.RegisterDelegate(delegate);
        if (!offline_) library.ClearOfflineMode();
        CirrantInternal::S_CheckUpdateTimer = checkUpdateTimer_;
    }
    BackendDelegateGuard(const BackendDelegateGuard&) = delete;
    BackendDelegateGuard& operator=(const BackendDelegateGuard&) = delete;

  private:
    std::vector<std::shared_ptr<CirrantDelegate>> registered_;
    bool offline_;
    double checkUpdateTimer_;
};

}  // namespace town::test
