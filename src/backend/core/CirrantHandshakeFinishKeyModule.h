// Handshake step 3: sends "finish"; its reply puts the new key in use and ends the handshake.
#pragma once

#include <string>

#include "backend/core/CirrantHandshakeModule.h"

namespace town {

class CirrantHandshakeFinishKeyModule : public CirrantHandshakeModule {
  public:
    static constexpr const char* kName = "handshake_pt3";

    std::string ToString() const override { return "CirrantHandshakeFinishKeyModule"; }
    std::string ModuleName() override { return kName; }
    void HandleDelegateCallback(const ModuleDataPtr& moduleData) override;
};

}  // namespace town
