// A content versions service whose checks stay queued (nothing pumps the web queue), so each
// check ends only with the report a test gives; the library's modules are put back after it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantError.h"
#include "backend/services/CirrantVersions.h"
#include "backend/transport/CirrantDelegateArray.h"
#include "backend/transport/ZCWebQueue.h"

namespace town::test {

class QueuedContentChecks {
  public:
    // Downloads would go to contentsFolder.
    explicit QueuedContentChecks(const std::string& contentsFolder) {
        core_.RegisterModules();
        auto versions = std::make_shared<CirrantVersions>("http://127.0.0.1:9/cdn/");
        core_.Versions(versions);
        versions->SetVersionServer("http://127.0.0.1:9/cdn/manifest.json",
                                   "http://127.0.0.1:9/cdn/", contentsFolder, "manifest.json");
    }
    ~QueuedContentChecks() {
        core_.WebQueue()->ClearConnections();
        core_.Versions(nullptr);
        core_.RestoreModuleState(savedModules_);
    }
    QueuedContentChecks(const QueuedContentChecks&) = delete;
    QueuedContentChecks& operator=(const QueuedContentChecks&) = delete;

    // The library's report of the running check, through its fan-out.
    static void Report(CirrantState state, std::optional<int32_t> code = std::nullopt) {
        auto error = code ? std::make_shared<CirrantError>("report", *code) : nullptr;
        CirrantInternal::Delegate()->OnFileVersionsUpdated(state, error, nullptr);
    }

  private:
    CirrantInternal& core_ = *CirrantInternal::instance();
    CirrantInternal::ModuleState savedModules_ = core_.SaveModuleState();
};

}  // namespace town::test
