// "registerDevice": registers the device's push-notification token for the player.
#pragma once

#include <string>

#include "backend/transport/CirrantModule.h"

namespace town {

class CirrantRegisterDeviceModule : public CirrantModule {
  public:
    static constexpr const char* kName = "registerDevice";
    // The preference holding the checksum of the last registered user id and token.
    static constexpr const char* kTokenPreference = "trToken";

    std::string ToString() const override { return "CirrantRegisterDeviceModule"; }
    int32_t ModuleChannel() override { return 2; }
    std::string ModuleName() override { return kName; }
    // {"authToken", "name"} as the action, the call's other entries as "data"; no player update.
    void CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                    const ContextPtr& context) override;
    // Stores the context's "trToken" on success, then OnDeviceRegistered.
    void HandleDelegateCallback(const ModuleDataPtr& moduleData) override;
};

}  // namespace town
