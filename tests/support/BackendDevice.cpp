/*
 * Clears the backend's process-wide player, platform and preference state and starts its Android
 * platform on canned plug-in answers, then clears the same state again on destruction, so only one
 * device should be alive at a time.
 */
#include "support/BackendDevice.h"

#include "backend/accounts/CirrantPlatform.h"
#include "backend/accounts/CirrantPlatformAndroid.h"
#include "backend/accounts/CirrantPlayer.h"
#include "backend/accounts/CirrantPlayerResolver.h"
#include "platform/services/PhonePlugin.h"
#include "platform/services/Preferences.h"
#include "platform/services/SecureKeyStore.h"

namespace town::test {

BackendDevice::BackendDevice(const std::string& keyPath, const std::string& deviceID) {
    platform::SecureKeyStore::SetKeyPath(keyPath);
    platform::Preferences::Reload();
    platform::Preferences::DeleteAll();
    CirrantPlayerResolver::ForgetUsers();
    CirrantPlayer::ValidCredentials = false;
    CirrantPlatform::Reset();
    platform::PhonePlugin::Reset();
    // Both answers go in after the plug-in's Reset and before Init, so that they are in place when
    // the platform starts.
    platform::PhonePlugin::SetAnswer(CirrantPlatformAndroid::kPluginClass, "Init", true);
    platform::PhonePlugin::SetAnswer(CirrantPlatformAndroid::kPluginClass, "GetAndroidID",
                                     deviceID);
    CirrantPlatform::Init(CirrantPlatformType::Android);
}

BackendDevice::~BackendDevice() {
    CirrantPlayer::ValidCredentials = false;
    CirrantPlayerResolver::ForgetUsers();
    CirrantPlatform::Reset();
    platform::PhonePlugin::Reset();
    // The reverse of the constructor's order: the test's entries are deleted first, then the store
    // is reloaded.
    platform::Preferences::DeleteAll();
    platform::Preferences::Reload();
    platform::SecureKeyStore::SetKeyPath("");
}

}  // namespace town::test
