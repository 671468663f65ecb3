// "resetUserPassword": the first step of a password reset by e-mail; it carries no auth token.
#pragma once

#include <cstdint>
#include <string>

#include "backend/transport/CirrantModule.h"

namespace town {

class CirrantResetPasswordModule : public CirrantModule {
  public:
    static constexpr const char* kName = "resetUserPassword";

    std::string ToString() const override { return "CirrantResetPasswordModule"; }
    int32_t ModuleChannel() override { return 0; }
    std::string ModuleName() override { return kName; }
    void CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                    const ContextPtr& context) override;
    void HandleDelegateCallback(const ModuleDataPtr& moduleData) override;
};

}  // namespace town
