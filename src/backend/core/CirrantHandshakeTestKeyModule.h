// Handshake step 2: sends the encrypted premaster and passes the server's "finish" on.
#pragma once

#include <string>

#include "backend/core/CirrantHandshakeModule.h"

namespace town {

class CirrantHandshakeTestKeyModule : public CirrantHandshakeModule {
  public:
    static constexpr const char* kName = "handshake_pt2";

    std::string ToString() const override { return "CirrantHandshakeTestKeyModule"; }
    std::string ModuleName() override { return kName; }
    // Sends "finish" back as step 3, exactly as it came.
    void HandleDelegateCallback(const ModuleDataPtr& moduleData) override;
};

}  // namespace town
