// "changeUserPassword": on success the new password becomes the stored one.
#pragma once

#include <cstdint>
#include <string>

#include "backend/transport/CirrantModule.h"

namespace town {

// The request leaves the new password in the call's context under "password", and the reply
// handler takes it from there, so the stored password changes only after a successful reply.
class CirrantChangePasswordModule : public CirrantModule {
  public:
    // Serves as both module name and action name.
    static constexpr const char* kName = "changeUserPassword";

    std::string ToString() const override { return "CirrantChangePasswordModule"; }
    int32_t ModuleChannel() override { return 1; }
    std::string ModuleName() override { return kName; }
    void CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                    const ContextPtr& context) override;
    void HandleDelegateCallback(const ModuleDataPtr& moduleData) override;
};

}  // namespace town
