// "validateIapReceipt": valid only for a Boolean true "valid".
#pragma once

#include <cstdint>
#include <string>

#include "backend/transport/CirrantModule.h"

namespace town {

class CirrantVerifyServerRecieptModule : public CirrantModule {
  public:
    static constexpr const char* kName = "validateIapReceipt";

    std::string ToString() const override { return "CirrantVerifyServerRecieptModule"; }
    int32_t ModuleChannel() override { return 0; }
    std::string ModuleName() override { return kName; }
    void CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                    const ContextPtr& context) override;
    void HandleDelegateCallback(const ModuleDataPtr& moduleData) override;
};

}  // namespace town
