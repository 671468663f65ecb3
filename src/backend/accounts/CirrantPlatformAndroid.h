// The Android shim: ids, memory, boot times, URLs and mails from the app's phone plug-in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "backend/accounts/CirrantPlatform.h"
#include "platform/services/PhonePlugin.h"

namespace town {

// Every plug-in call is guarded: a failing call (or one answering another kind of value) logs
// a warning and gives its fallback, never an exception.
class CirrantPlatformAndroid : public CirrantPlatform::CirrantPlatformDelegate {
  public:
    static constexpr const char* kPluginClass = "com.hjt.cirrant.Cirrant";

    void Init() override;
    Text PlatformName() override { return "android"; }
    // The plug-in's Android id, else the engine's unique device identifier.
    Text DeviceID() override;
    std::shared_ptr<CirrantDictionary> GenerateDeviceDictionary() override;
    Text PushNotificationsProtocol() override { return "gcm"; }
    bool OpenURL(const Text& url) override;
    bool SendEmail(const Text& subject, const Text& body, const Text& email) override;
    int64_t SystemBootTime() override;
    int64_t SystemTimeSinceBootTime() override;

    void OpenDialog(const std::string& title, const std::string& body, const std::string& button);

    // Cached reads: the plug-in is asked while the cache is empty (TotalMemory: 0; a failure
    // caches -1).
    const std::string& IMEI();
    const std::string& AndroidID();
    const std::optional<std::vector<std::string>>& MacAddresses();
    int64_t TotalMemory();

    // The lower-case hex MD5 of the address's UTF-8 bytes without its last two characters.
    static std::string HashMacAddress(const std::string& address);

  protected:
    // The plug-in's answer; none after logging prefix + the failure as a warning.
    std::optional<platform::PhonePlugin::Value> Call(
        const std::string& method, const std::string& failurePrefix,
        std::vector<platform::PhonePlugin::Value> args = {});

    std::optional<std::string> cls_Cirrant;  // the plug-in class once found
    std::string mAndroidID;
    std::string mIMEI;
    std::optional<std::vector<std::string>> mMacAddresses;
    int64_t mTotalMemory = 0;
};

}  // namespace town
