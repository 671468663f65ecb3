// The Amazon shim: the Android shim plus sign-in through the store's game services.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "backend/accounts/CirrantPlatformAndroid.h"
#include "platform/services/AmazonGameServices.h"

namespace town {

// The login reports through the external message "login" of the request queue, whether the
// services turn out ready or not.
class CirrantPlatformAmazon : public CirrantPlatformAndroid {
  public:
    using ServicesFactory = std::function<std::shared_ptr<platform::AmazonGameServices>()>;

    ~CirrantPlatformAmazon() override;

    // How Init makes the game-services client; null restores the machine's (none here).
    static void SetServicesFactory(ServicesFactory factory);

    void Init() override;
    CirrantLoginType PreferedLoginType() override { return CirrantLoginType::Amazon; }
    Text PlatformName() override { return "amazon"; }
    bool PlatformLoginAvailable() override { return true; }
    bool PlatformAuthenticated() override;
    bool PlatformAuthenticate(std::shared_ptr<CirrantContext> context) override;
    Text PlatformID() override { return mProfileID; }
    Text PlatformAlias() override { return mProfileAlias; }
    void SetPlatformUserData(const Text& userID, const Text& userAlias) override;

    std::string mProfileID;
    std::string mProfileAlias;

  private:
    void OnServiceReady();
    void OnFailed(const std::string& error);
    void Unsubscribe();

    std::shared_ptr<platform::AmazonGameServices> mServices;
};

}  // namespace town
