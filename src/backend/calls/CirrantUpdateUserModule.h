// "updateUserProfile": profile fields and the "custom" data; the reply is merged into the
// player while the call still belongs to the player.
#pragma once

#include <cstdint>
#include <string>

#include "backend/transport/CirrantModule.h"

namespace town {

class CirrantUpdateUserModule : public CirrantModule {
  public:
    static constexpr const char* kName = "updateUserProfile";

    std::string ToString() const override { return "CirrantUpdateUserModule"; }
    int32_t ModuleChannel() override { return 1; }
    std::string ModuleName() override { return kName; }
    void CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                    const ContextPtr& context) override;
    bool VerifyCallStillValid(State state, const ErrorPtr& error, const ObjectPtr& userData,
                              const ObjectPtr& data) override;
    void HandleDelegateCallback(const ModuleDataPtr& moduleData) override;
};

}  // namespace town
