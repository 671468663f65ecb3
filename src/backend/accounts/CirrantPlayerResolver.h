// The account resolution: which known account this device signs in with, the game's choice on
// a conflict, and the sign-in calls until the player is authorised or plays offline.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "backend/accounts/CirrantKnownAccounts.h"
#include "backend/transport/CirrantDelegate.h"

namespace town {

// A new resolver is made for every step and is the responder of the calls it starts; the
// record under way travels in each context under "user_data". Main thread only.
class CirrantPlayerResolver : public CirrantDelegate,
                              public CirrantKnownAccounts,
                              public std::enable_shared_from_this<CirrantPlayerResolver> {
  public:
    static constexpr const char* Cirrant_LastUser_Key = "last_user";
    static constexpr const char* Cirrant_PlatformUser_Key = "platform_id";
    static constexpr const char* Cirrant_ExternalLogin_Key = "login";
    static constexpr const char* kUserDataKey = "user_data";

    std::string ToString() const override { return "CirrantPlayerResolver"; }

    // The legacy import when the preference store holds "ZCHJT_CaC" (true); else LoadV2.
    static bool Load(CirrantPlayer& player, const std::string& loadPlayer);
    static bool LoadV2(const std::string& loadPlayer);
    // Finds the id the game should sign in with; answers in the context's "id" and "type".
    static void FindLoginID(const std::shared_ptr<CirrantContext>& context);
    // The error exists and its code lies between -10 and -6.
    static bool BadConnection(const ErrorPtr& error);

    // The game's answer to OnPlayerConflict; a null record takes the device record.
    void HandleLoginConflict(const PlayerDataPtr& playerData, ContextPtr context);

    void OnAuthorize(bool success, const ErrorPtr& error,
                     const std::shared_ptr<CirrantPlayer>& player,
                     const ContextPtr& context) override;
    void OnLookupUser(bool success, const ErrorPtr& error, const ContextPtr& context) override;
    void OnGenerateUserName(bool success, const ErrorPtr& error, const std::string& nextTag,
                            const ContextPtr& context) override;
    void OnRegisterUser(bool success, const ErrorPtr& error,
                        const std::shared_ptr<CirrantPlayer>& player,
                        const ContextPtr& context) override;
    void OnComponentFinished(bool success, const std::string& module, const ErrorPtr& error,
                             const DictionaryPtr& data, const ContextPtr& context) override;

    // The three candidates of a conflict.
    PlayerDataPtr ResolvePlatformData;
    PlayerDataPtr ResolveLastUserData;
    PlayerDataPtr ResolveDeviceData;
    // Set on the resolver that only finds the login id for the game.
    bool RetrieveID = false;

    // Resolves with platform user platformID (empty for none) and the last user; true when a
    // sign-in call went out, false when the game was asked to choose or play is offline.
    static bool LoadPart2(const std::string& platformID, const std::string& alias,
                          const std::string& lastUser);

  private:
    static void FindLoginIDReturn(const ContextPtr& context);
    static ContextPtr NewContext();
    static void RaiseConflict(const PlayerDataPtr& platform, const PlayerDataPtr& last,
                              const PlayerDataPtr& device);
    // Login with the record's credentials when it has them, else lookup().
    static void SignIn(const PlayerDataPtr& record, const ContextPtr& context,
                       const std::function<void()>& lookup);
    static void LookupDevice(const ContextPtr& context);
    static PlayerDataPtr Record(const ContextPtr& context);
};

}  // namespace town
