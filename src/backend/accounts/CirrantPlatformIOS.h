// The iPhone shim: device ids set by the game's own iPhone module, the platform user it signs in.
#pragma once

#include <string>

#include "backend/accounts/CirrantPlatform.h"

namespace town {

class CirrantPlatformIOS : public CirrantPlatform::CirrantPlatformDelegate {
  public:
    // All eight ids become the empty text.
    void Init() override;
    CirrantLoginType PreferedLoginType() override { return CirrantLoginType::GameCenter; }
    Text PlatformName() override { return "ios"; }
    // Forgets the stored platform user; false.
    bool PlatformAuthenticate(std::shared_ptr<CirrantContext> context) override;
    Text PlatformID() override { return mPlatformUserID; }
    Text PlatformAlias() override { return mPlatformUserAlias; }
    // mIDFV, else the engine's unique device identifier.
    Text DeviceID() override;
    std::shared_ptr<CirrantDictionary> GenerateDeviceDictionary() override;
    Text PushNotificationsProtocol() override { return "apns"; }
    void SetPlatformUserData(const Text& userID, const Text& userAlias) override;
    // The engine opens the address; false only for none.
    bool OpenURL(const Text& url) override;

    std::string mADID;
    std::string mUDID;
    std::string mIDFV;
    std::string mOdin1MD5;
    std::string mOdin1SH1;
    std::string mMacAddress;
    std::string mPlatformUserID;
    std::string mPlatformUserAlias;
};

}  // namespace town
