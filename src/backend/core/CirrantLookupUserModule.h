// "lookupUser": asks whether an account exists for platform ids; a found account signs in.
#pragma once

#include <string>

#include "backend/core/CirrantUserActionModule.h"

namespace town {

class CirrantLookupUserModule : public CirrantUserActionModule {
  public:
    static constexpr const char* kName = "lookupUser";

    CirrantLookupUserModule() { encryptedCall = false; }
    std::string ToString() const override { return "CirrantLookupUserModule"; }
    int32_t ModuleChannel() override { return 1; }
    std::string ModuleName() override { return kName; }
    // Never enciphered, whatever the server's settings say.
    bool ShouldEncryptCall() override { return false; }
    // OnLookupUser: success means no error.
    void HandleDelegateCallback(const ModuleDataPtr& moduleData) override;
};

}  // namespace town
