#include "services/sync/KXJTIOSPlatformModule.h"

#include "platform/services/DeviceFacts.h"
#include "platform/services/Preferences.h"
#include "platform/services/Random.h"

namespace town {

namespace {

constexpr int32_t kResetNumberMin = 10000;
constexpr int32_t kResetNumberEnd = 999999;

}  // namespace

void KXJTIOSPlatformModule::Init() {
    CirrantPlatformIOS::Init();
    UseResetDeviceID = platform::Preferences::GetInt(kUseResetPreference) == 1;
    sResetDeviceID = platform::Preferences::GetString(kResetIdPreference);
}

void KXJTIOSPlatformModule::ResetDeviceID() {
    UseResetDeviceID = true;
    platform::Preferences::SetInt(kUseResetPreference, 1);
}

CirrantPlatform::Text KXJTIOSPlatformModule::DeviceID() {
    if (!UseResetDeviceID) return CirrantPlatformIOS::DeviceID();
    if (sResetDeviceID.empty()) {
        sResetDeviceID =
            kResetIdPrefix + platform::DeviceFacts::Name() + "_" +
            std::to_string(platform::Random::Shared().Next(kResetNumberMin, kResetNumberEnd));
        platform::Preferences::SetString(kResetIdPreference, sResetDeviceID);
    }
    return sResetDeviceID;
}

}  // namespace town
