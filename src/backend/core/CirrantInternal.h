// The backend library's core: its delegates, modules, request queue, player and encryption.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

#include "backend/accounts/CirrantPlatformType.h"
#include "backend/data/CirrantObjectBase.h"

namespace town {

class CirrantDelegate;
class CirrantDelegateArray;
class CirrantDictionary;
class CirrantEncryption;
class CirrantModule;
class CirrantPlayer;
class ZCWebQueue;

class CirrantInternal : public CirrantObjectBase {
  public:
    // The library version reported with every form request.
    static constexpr const char* kSdkVersion = "2.1.0";

    // The request address every module posts to unless its call data names another; none
    // until the library starts with a mode.
    static inline std::optional<std::string> WEB_SDK;

    // The one core, made on first use and never destroyed.
    static const std::shared_ptr<CirrantInternal>& instance();

    CirrantInternal();
    ~CirrantInternal() override;
    CirrantInternal(const CirrantInternal&) = delete;
    CirrantInternal& operator=(const CirrantInternal&) = delete;

    std::string ToString() const override { return "CirrantInternal"; }

    // True when the library runs in production mode; this build always runs in development.
    static bool IsProductionMode();
    // The platform the game starts the library with: Amazon on Amazon devices, else Android.
    static CirrantPlatformType PlatformType();

    // The fan-out that every callback of the library goes through.
    static const std::shared_ptr<CirrantDelegateArray>& Delegate();
    // The encryption in use; none before the first handshake ends.
    static const std::shared_ptr<CirrantEncryption>& Encryption();
    static void Encryption(std::shared_ptr<CirrantEncryption> encryption);

    void RegisterDelegate(const std::shared_ptr<CirrantDelegate>& deleg);
    void UnregisterDelegate(const std::shared_ptr<CirrantDelegate>& deleg);
    void UnregisterDelegate(const std::type_info& type);

    // Registers under the module's name unless it is already taken (the first keeps it).
    void RegisterModule(const std::shared_ptr<CirrantModule>& module);
    // With safe false the module is appended without looking for its name.
    void RegisterModule(const std::shared_ptr<CirrantModule>& module, bool safe);

    // Starts one request on the web queue from a module's call data; false when refused.
    bool PushCall(const std::shared_ptr<CirrantDictionary>& callData);

    // Merges (or with clearData replaces) the player's user data.
    void UpdatePlayerData(const std::shared_ptr<CirrantDictionary>& data);
    void UpdatePlayerData(const std::shared_ptr<CirrantDictionary>& data, bool clearData);
    // Takes the library settings a reply carries: the per-module "encrypted" switches.
    void SetCirrantInternalData(const std::shared_ptr<CirrantDictionary>& data);
    // Sets each registered module's encrypt flag from the server's switches.
    void CheckModulesForSecureConnection();

    const std::shared_ptr<CirrantPlayer>& Player() const { return mPlayerData; }
    // The player's auth token as of the last UpdatePlayerData.
    const std::string& AuthorizationToken() const { return mAuthorizationToken; }
    // The request queue, made and initialised with kSdkVersion on first use; its host calls
    // its Update every frame.
    const std::shared_ptr<ZCWebQueue>& WebQueue();

  private:
    std::shared_ptr<CirrantDictionary> mCirrantModules;
    std::shared_ptr<CirrantDelegateArray> mCirrantDelegate;
    std::shared_ptr<CirrantDictionary> mEncryptedModules;
    std::shared_ptr<CirrantEncryption> mCirrantEncryption;
    std::shared_ptr<CirrantPlayer> mPlayerData;
    std::string mAuthorizationToken;
    std::shared_ptr<ZCWebQueue> mWebQueue;
};

}  // namespace town
