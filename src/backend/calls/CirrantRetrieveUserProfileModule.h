// "retrieveUserProfile": the player's own profile (merged into the player) or another user's.
#pragma once

#include <cstdint>
#include <string>

#include "backend/transport/CirrantModule.h"

namespace town {

// Sends the profile request and handles its reply, with the context carrying state from one to the
// other. CallModule must therefore record the token and any "userId" there before queueing,
// because VerifyCallStillValid and HandleDelegateCallback depend on them.
class CirrantRetrieveUserProfileModule : public CirrantModule {
  public:
    static constexpr const char* kName = "retrieveUserProfile";

    std::string ToString() const override { return "CirrantRetrieveUserProfileModule"; }
    int32_t ModuleChannel() override { return 0; }
    std::string ModuleName() override { return kName; }
    void CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                    const ContextPtr& context) override;
    bool VerifyCallStillValid(State state, const ErrorPtr& error, const ObjectPtr& userData,
                              const ObjectPtr& data) override;
    void HandleDelegateCallback(const ModuleDataPtr& moduleData) override;
};

}  // namespace town
