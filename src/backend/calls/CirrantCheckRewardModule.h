// "retrieveVirtualGoodCoupons".
#pragma once

#include <cstdint>
#include <string>

#include "backend/transport/CirrantModule.h"

namespace town {

// Declares no CallModule of its own, so the request is the one CirrantModule makes; only the reply
// is shaped here, into coupon objects for the delegate.
class CirrantCheckRewardModule : public CirrantModule {
  public:
    static constexpr const char* kName = "retrieveVirtualGoodCoupons";

    std::string ToString() const override { return "CirrantCheckRewardModule"; }
    int32_t ModuleChannel() override { return 1; }
    std::string ModuleName() override { return kName; }
    void HandleDelegateCallback(const ModuleDataPtr& moduleData) override;
};

}  // namespace town
