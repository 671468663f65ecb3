// The server module "addCredentialsToUser": more login ids for the signed-in account.
#pragma once

#include <string>

#include "backend/transport/CirrantModule.h"

namespace town {

class KXJTAddCredentialsToUserModule : public CirrantModule {
  public:
    static constexpr const char* NAME = "addCredentialsToUser";

    std::string ToString() const override { return "KXJTAddCredentialsToUserModule"; }
    std::string ModuleName() override { return NAME; }
    int32_t ModuleChannel() override { return 1; }
    // Its request is never enciphered.
    bool ShouldEncryptCall() override { return false; }
    // {"action": {"name", "authToken"}, "data": callData}, queued without touching the
    // player's data.
    void CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                    const ContextPtr& context) override;
};

}  // namespace town
