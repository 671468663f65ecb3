// "retrieveIapPurchases": the player's purchases; TotalMoneySpent sums their products' prices,
// held at the 32-bit limits.
#pragma once

#include <cstdint>
#include <string>

#include "backend/transport/CirrantModule.h"

namespace town {

class CirrantRetrievePurchasesModule : public CirrantModule {
  public:
    static constexpr const char* kName = "retrieveIapPurchases";
    static inline int32_t TotalMoneySpent = 0;

    std::string ToString() const override { return "CirrantRetrievePurchasesModule"; }
    int32_t ModuleChannel() override { return 1; }
    std::string ModuleName() override { return kName; }
    void CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                    const ContextPtr& context) override;
    void HandleDelegateCallback(const ModuleDataPtr& moduleData) override;
};

}  // namespace town
