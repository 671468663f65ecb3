// "retrieveABCampaignData": the last "content" campaign, else the first, becomes current.
#pragma once

#include <cstdint>
#include <string>

#include "backend/transport/CirrantModule.h"

namespace town {

class CirrantRetrieveABCampaigndModule : public CirrantModule {
  public:
    static constexpr const char* kName = "retrieveABCampaignData";

    std::string ToString() const override { return "CirrantRetrieveABCampaigndModule"; }
    int32_t ModuleChannel() override { return 1; }
    std::string ModuleName() override { return kName; }
    void CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                    const ContextPtr& context) override;
    void HandleDelegateCallback(const ModuleDataPtr& moduleData) override;
};

}  // namespace town
