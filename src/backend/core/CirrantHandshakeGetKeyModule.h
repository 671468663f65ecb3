// Handshake step 1: sends a random ra, checks the server's certificate and derives the key.
#pragma once

#include <string>

#include "backend/core/CirrantHandshakeModule.h"

namespace town {

class CirrantHandshakeGetKeyModule : public CirrantHandshakeModule {
  public:
    static constexpr const char* kName = "handshake_pt1";
    // Bytes of the premaster secret.
    static constexpr size_t kPremasterSize = 32;

    std::string ToString() const override { return "CirrantHandshakeGetKeyModule"; }
    std::string ModuleName() override { return kName; }
    // Draws ra from the shared random source, keeps it in the context and sends it.
    void CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                    const ContextPtr& context) override;
    // Checks "cert", "digest" and "cipher", sends the encrypted premaster as step 2.
    void HandleDelegateCallback(const ModuleDataPtr& moduleData) override;
};

}  // namespace town
