// "renewUserPassword": the second step of a password reset, with the code the e-mail carried.
#pragma once

#include <string>

#include "backend/calls/CirrantResetPasswordModule.h"

namespace town {

class CirrantRenewPasswordModule : public CirrantResetPasswordModule {
  public:
    static constexpr const char* kName = "renewUserPassword";

    std::string ToString() const override { return "CirrantRenewPasswordModule"; }
    std::string ModuleName() override { return kName; }
    void HandleDelegateCallback(const ModuleDataPtr& moduleData) override;
};

}  // namespace town
