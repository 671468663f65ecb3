// "registerUser": creates a full or lite account; a generated account is signed in at once.
#pragma once

#include <string>

#include "backend/core/CirrantUserActionModule.h"

namespace town {

class CirrantCreateUserModule : public CirrantUserActionModule {
  public:
    static constexpr const char* kName = "registerUser";

    std::string ToString() const override { return "CirrantCreateUserModule"; }
    int32_t ModuleChannel() override { return 0; }
    std::string ModuleName() override { return kName; }
    // The context gets the "password" and "tag" sent, which the reply stores.
    void CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                    const ContextPtr& context) override;
    void TakeReply(const DictionaryPtr& result, const ContextPtr& context,
                   bool updatePlayer) override;
    // A generated account ("tregister" in the context) ends in OnAuthorize, any other in
    // OnRegisterUser.
    void HandleDelegateCallback(const ModuleDataPtr& moduleData) override;
};

}  // namespace town
