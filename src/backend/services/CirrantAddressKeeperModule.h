// "retrieveGameLinks": asks the backend for the game's outside links.
#pragma once

#include <string>

#include "backend/transport/CirrantModule.h"

namespace town {

class CirrantAddressKeeperModule : public CirrantModule {
  public:
    static constexpr const char* kName = "retrieveGameLinks";

    std::string ToString() const override { return "CirrantAddressKeeperModule"; }
    int32_t ModuleChannel() override { return ZCWebQueue::Channel_Core; }
    std::string ModuleName() override { return kName; }
    // Never enciphered, whatever the settings.
    bool ShouldEncryptCall() override { return false; }
    void CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                    const ContextPtr& context) override;
    // The reply's "links" list, first entry of each key, goes to the address keeper; a reply
    // without a list changes nothing.
    void HandleDelegateCallback(const ModuleDataPtr& moduleData) override;
};

}  // namespace town
