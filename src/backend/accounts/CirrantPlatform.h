// The backend library's questions to the device: platform, ids, platform login, boot times,
// opening addresses and mails, answered by one shim chosen at start-up.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "backend/accounts/CirrantLoginType.h"
#include "backend/accounts/CirrantPlatformType.h"

namespace town {

class CirrantContext;
class CirrantDictionary;

class CirrantPlatform {
  public:
    using Text = std::optional<std::string>;

    // The shim base: every operation gives the default of a platform without the facility.
    class CirrantPlatformDelegate {
      public:
        using Text = std::optional<std::string>;

        virtual ~CirrantPlatformDelegate() = default;
        virtual void Init() {}
        virtual CirrantLoginType PreferedLoginType() { return CirrantLoginType::Cirrant; }
        virtual Text PlatformName() { return std::nullopt; }
        virtual bool PlatformLoginAvailable() { return false; }
        virtual bool PlatformAuthenticated() { return false; }
        virtual bool PlatformAuthenticate(std::shared_ptr<CirrantContext> context);
        virtual Text PlatformID() { return std::nullopt; }
        virtual Text PlatformAlias() { return std::nullopt; }
        virtual Text DeviceID() { return std::nullopt; }
        virtual std::shared_ptr<CirrantDictionary> GenerateDeviceDictionary() { return nullptr; }
        virtual Text PushNotificationsProtocol() { return std::nullopt; }
        virtual void SetPlatformUserData(const Text& userID, const Text& userAlias);
        virtual bool OpenURL(const Text& url);
        virtual bool SendEmail(const Text& subject, const Text& body, const Text& email);
        virtual bool OpenPath(const Text& path);
        // Unix seconds of the device clock minus SystemTimeSinceBootTime.
        virtual int64_t SystemBootTime();
        // Whole seconds since the app started.
        virtual int64_t SystemTimeSinceBootTime();
    };

    static inline std::unique_ptr<CirrantPlatform> sInstance;

    explicit CirrantPlatform(CirrantPlatformType platform);

    // Makes the one instance for the platform on the first call; later calls do nothing. An
    // operation used before any Init makes it for the platform the game starts the library with.
    static void Init(CirrantPlatformType platform);
    static CirrantPlatformType Platform();
    static CirrantPlatformDelegate* GetDelegate();
    // Forgets the instance, so that the next Init chooses again (tests).
    static void Reset();

    static Text PrimaryPlatformName();
    static CirrantLoginType PreferedLoginType();
    static bool PlatformLoginAvailable();
    static bool PlatformLoginAuthenticated();
    static bool AuthenticatedPlatformUser(std::shared_ptr<CirrantContext> context);
    static Text PlatformUserID();
    // The display alias of the signed-in platform user; empty while none is signed in.
    static std::string PlatformUserAlias();
    static void SetPlatformUserData(const Text& userID, const Text& userAlias);
    // The id of the device's own account and of local player folders; empty when none.
    static std::string DeviceID();
    static std::shared_ptr<CirrantDictionary> GenerateDeviceDictionary();
    static Text PushNotificationsProtocol();
    // True when the shim could hand the request to the system.
    static bool OpenURL(const Text& url);
    static bool SendEmail(const Text& subject, const Text& body, const Text& email);
    static bool OpenPath(const Text& path);
    static int64_t SystemBootTime();
    static int64_t SystemTimeSinceBootTime();

    // The enumerator's name ("Android").
    static const char* TypeName(CirrantPlatformType type);

  private:
    static CirrantPlatform& Instance();

    std::unique_ptr<CirrantPlatformDelegate> platformDelegate;
    CirrantPlatformType platformType = CirrantPlatformType::System;
};

}  // namespace town
