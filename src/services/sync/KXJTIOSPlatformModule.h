// The game's iPhone platform shim: a device id the player can replace with a new random one.
#pragma once

#include <string>

#include "backend/accounts/CirrantPlatformIOS.h"

namespace town {

class KXJTIOSPlatformModule : public CirrantPlatformIOS {
  public:
    static constexpr const char* kUseResetPreference = "UseResetDeviceID";
    static constexpr const char* kResetIdPreference = "ResetDeviceID";
    static constexpr const char* kResetIdPrefix = "KXJTRGK_";

    // The base initialisation, then the two stored preferences.
    void Init() override;
    // From now on the device id is the reset id; the choice is stored.
    void ResetDeviceID();
    // The base shim's id until a reset; then the stored reset id, made once as "KXJTRGK_" +
    // the machine name + "_" + a random integer from 10000 below 999999 (the platform layer's
    // shared random source).
    Text DeviceID() override;

    bool UseResetDeviceID = false;
    std::string sResetDeviceID;
};

}  // namespace town
