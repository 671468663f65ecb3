// The social-network shim, taken whatever the platform while a social-network login is stored.
#pragma once

#include <string>

#include "backend/accounts/CirrantPlatform.h"

namespace town {

class CirrantPlatformFacebook : public CirrantPlatform::CirrantPlatformDelegate {
  public:
    static constexpr const char* kPreferenceKey = "facebookid";

    Text PlatformName() override { return "facebook"; }
    bool PlatformLoginAvailable() override { return true; }
    // The stored social-network id is not empty.
    bool PlatformAuthenticated() override;
    // Reports the stored id at once through the external message "login".
    bool PlatformAuthenticate(std::shared_ptr<CirrantContext> context) override;
    Text PlatformID() override;
    Text PlatformAlias() override;
    // facebookId once the login ran, else the engine's unique device identifier.
    Text DeviceID() override;
    Text PushNotificationsProtocol() override { return "gcm"; }

    std::string facebookId;
};

}  // namespace town
