// "retrieveServerTime": asks the server for its clock and hands it to CirrantTime.
#pragma once

#include <string>

#include "backend/transport/CirrantModule.h"

namespace town {

class CirrantServerTimeModule : public CirrantModule {
  public:
    static constexpr const char* kName = "retrieveServerTime";

    std::string ToString() const override { return "CirrantServerTimeModule"; }
    int32_t ModuleChannel() override { return 4; }
    std::string ModuleName() override { return kName; }
    // Raises OnServerTimeUpdated with the timestamp taken (0 when none); a reply without data
    // fails.
    void HandleDelegateCallback(const ModuleDataPtr& moduleData) override;
};

}  // namespace town
