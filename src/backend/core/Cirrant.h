// Entry point of the backend client library: every operation the game uses, forwarded to the
// library core; results arrive through the delegates, never as return values.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

#include "backend/accounts/CirrantLoginType.h"
#include "backend/accounts/CirrantPlatformType.h"
#include "backend/calls/CirrantSession.h"
#include "backend/core/CirrantInternal.h"
#include "backend/core/CirrantMode.h"

namespace town {

template <typename T>
class CirrantArray;
class CirrantCommunityEventManager;
class CirrantContext;
class CirrantCoupon;
class CirrantDelegate;
class CirrantObjectBase;
class CirrantDictionary;
class CirrantMessage;
class CirrantPlayer;
class CirrantPurchasable;

// Server operations other than sign-in, password reset, stats and the content, address and
// advert operations refuse a player without an auth token: nothing is sent and their own
// callback hears "Invalid User Auth Code." (code -2) at once.
class Cirrant {
  public:
    using List = CirrantArray<CirrantObjectBase>;

    // Starts the library once; the outcome arrives as OnInitializing.
    static void StartCirrant(const std::string& gameID, const std::shared_ptr<CirrantDelegate>& del,
                             CirrantMode mode, CirrantPlatformType platform);
    // Nothing stops or signs out the library: both leave the player and the library as they are.
    static void StopCirrant() {}
    static void LogOut() {}
    // The version the sign-in calls report.
    static void SetGameVersion(const CirrantInternal::Version& version);

    static void AddDelegate(const std::shared_ptr<CirrantDelegate>& del);
    static void RemoveDelegate(const std::shared_ptr<CirrantDelegate>& del);
    // Removes the delegate of that class.
    static void RemoveDelegate(const std::type_info& type);

    // True once the library has finished initialising; log dumps do nothing before that.
    static bool IsInitialized();
    // Set by the library core when its start-up completes (and cleared when it shuts down).
    static void SetInitialized(bool initialized);
    // False in offline mode, else the cached reachability answer.
    static bool IsOnline();
    // The player holds a non-empty auth token.
    static bool IsAuthorized();
    // The saved credentials are known to be good.
    static bool HasAuthorizedCredentials();
    // The request and content addresses of the running mode; none before the library started.
    static std::optional<std::string> ServerUrl();
    static std::optional<std::string> ServerContentUrl();

    // The one player of this device, kept for the whole run.
    static std::shared_ptr<CirrantPlayer> Player();

    // The callback fan-out: a callback called on it is delivered as any library callback.
    static std::shared_ptr<CirrantDelegate> Delegate();
    // The platform's preferred login type.
    static CirrantLoginType PreferedDeviceLogin();

    // Sign-in; each result arrives as OnAuthorize, OnLookupUser, OnRegisterUser or
    // OnGenerateUserName.
    static void Login(const std::shared_ptr<CirrantContext>& context);
    static void Login(const std::string& platformID, CirrantLoginType loginType,
                      const std::shared_ptr<CirrantContext>& context);
    static void Login(const std::string& userName, const std::string& password,
                      const std::shared_ptr<CirrantContext>& context);
    static void Login(const std::string& userName, const std::string& password,
                      CirrantLoginType loginType, const std::shared_ptr<CirrantContext>& context);
    // With the platform's preferred login type.
    static void LookupUser(const std::string& platformID,
                           const std::shared_ptr<CirrantContext>& context);
    static void LookupUser(const std::string& platformID, CirrantLoginType loginType,
                           const std::shared_ptr<CirrantContext>& context);
    static void LookupUser(const std::shared_ptr<List>& identifiers,
                           const std::shared_ptr<CirrantContext>& context);
    static void RegisterLiteUser(const std::string& userName,
                                 const std::shared_ptr<CirrantContext>& context);
    static void RegisterLiteUser(const std::string& userName, const std::string& platformID,
                                 CirrantLoginType loginType,
                                 const std::shared_ptr<CirrantContext>& context);
    static void RegisterUser(const std::string& userName, const std::string& password,
                             const std::shared_ptr<CirrantContext>& context);
    static void RegisterUser(const std::string& userName, const std::string& password,
                             const std::string& platformID, CirrantLoginType loginType,
                             const std::shared_ptr<CirrantContext>& context);
    // An account the user did not create is registered as a lite user.
    static void RegisterUser(const std::string& userName, const std::string& password,
                             bool userCreated, const std::shared_ptr<CirrantContext>& context);
    static void GenerateUniqueNewUserName(const std::shared_ptr<CirrantContext>& context);
    // The outcome arrives as OnDeviceRegistered.
    static void RegisterDevicePushToken(const std::string& tokenID);

    // Invitation codes, friends, search and messages; each forwards to the core's operation of
    // the same name, whose callback it names.
    static void GenerateInviteCode();
    static void RequestinviteCode();
    // Without a context.
    static void ApplyInviteCode(const std::string& invite_code);
    static void RequestFriendship(const std::string& tag, const std::string& email,
                                  const std::string& userid,
                                  const std::shared_ptr<CirrantContext>& context);
    static void RequestFriendships(const std::shared_ptr<List>& userIds,
                                   const std::shared_ptr<CirrantContext>& context);
    // OnApplyInviteCode for a code holding "-", else OnRequestFriend.
    static void RequestFriendshipWithCode(const std::string& code,
                                          const std::shared_ptr<CirrantContext>& context);
    static void RemoveFriendship(const std::string& tag, const std::string& email,
                                 const std::string& userid,
                                 const std::shared_ptr<CirrantContext>& context);
    // Without a range: every page.
    static void UpdateFriendList(const std::string& order, const std::string& mode,
                                 const std::shared_ptr<CirrantContext>& context);
    static void UpdateFriendList(int32_t start, int32_t end, const std::string& order,
                                 const std::string& mode,
                                 const std::shared_ptr<CirrantContext>& context);
    static void FindUser(const std::string& tag, const std::string& email,
                         const std::string& userId, const std::string& facebookId,
                         const std::shared_ptr<CirrantContext>& context);
    static void FindUsers(const std::shared_ptr<List>& tag, const std::shared_ptr<List>& email,
                          const std::shared_ptr<List>& userIds,
                          const std::shared_ptr<List>& facebookIds,
                          const std::shared_ptr<CirrantContext>& context);
    static void CheckUnreadMessages();
    static void SendMessage(const std::shared_ptr<CirrantMessage>& message);
    static void MarkMessageAsRead(const std::shared_ptr<CirrantMessage>& message);
    static void MarkMessageAsRead(const std::shared_ptr<List>& messages);

    // Asks the server for its clock; the answer arrives as OnServerTimeUpdated.
    static void UpdateServerTime(const std::shared_ptr<CirrantContext>& context);

    // Saves data as a one-way game session of the player. The outcome arrives as
    // OnSavingSessionData. Without an authorised player, or without data, it is refused at
    // once with "Invalid User Auth Code." (code -2) and no data.
    static void SendSessionData(const std::shared_ptr<CirrantDictionary>& data,
                                const std::shared_ptr<CirrantContext>& context);
    // Saved under the label tag when it is not empty.
    static void SendSessionData(const std::string& tag, CirrantSession::SessionType sessionType,
                                const std::shared_ptr<CirrantDictionary>& data,
                                const std::shared_ptr<CirrantContext>& context);
    // For the stored session sessionID when it is not empty.
    static void SendSessionData(CirrantSession::SessionType sessionType,
                                const std::string& sessionID,
                                const std::shared_ptr<CirrantDictionary>& data,
                                const std::shared_ptr<CirrantContext>& context);
    // The player's sessions labelled with the player's user id.
    static void RequestSessionData(const std::shared_ptr<CirrantContext>& context);
    // The session labelled session, only saves newer than timeStamp when it is above 0.
    static void RequestSessionData(const std::string& session, int64_t timeStamp,
                                   const std::shared_ptr<CirrantContext>& context);
    static void RequestSessionData(
        const std::shared_ptr<CirrantArray<CirrantObjectBase>>& identifiers,
        const std::shared_ptr<CirrantDictionary>& sort,
        const std::shared_ptr<CirrantContext>& context);

    // Profiles: the outcome arrives as OnRetrieveUserProfile or OnUpdatingUserProfile.
    static void RetreiveUserProfile(const std::shared_ptr<CirrantContext>& context);
    static void RetreiveUserProfile(const std::string& userID,
                                    const std::shared_ptr<CirrantContext>& context);
    static void UpdateUserProfile(const std::shared_ptr<CirrantDictionary>& custom,
                                  const std::shared_ptr<CirrantContext>& context);
    static void UpdateUserProfile(const std::shared_ptr<CirrantDictionary>& userData,
                                  const std::shared_ptr<CirrantDictionary>& custom,
                                  const std::shared_ptr<CirrantContext>& context);
    static void UpdateUserProfile(const std::string& tag, const std::string& status,
                                  const std::shared_ptr<CirrantContext>& context);
    static void UpdateUserFacebookInfo(const std::string& userId, const std::string& icon,
                                       const std::shared_ptr<CirrantContext>& context);
    // Password reset needs no auth token; outcomes arrive as OnPasswordReset,
    // OnPasswordResetConfirmed and OnPasswordChanged.
    static void ResetPassword(const std::string& verifyUsername, const std::string& verifyEmail);
    static void ConfirmResetPassword(const std::string& verifyUserName,
                                     const std::string& confirmCode,
                                     const std::string& newPassword);
    static void ChangePassword(const std::string& oldPassword, const std::string& newPassword,
                               const std::shared_ptr<CirrantContext>& context);
    // The friend list with the last sort settings, all pages; arrives as OnUpdateFriendList.
    static void UpdateFriendsListWithLastSettings(const std::shared_ptr<CirrantContext>& context);
    static void UpdateFriendsListWithLastSettings(int32_t start, int32_t end,
                                                  const std::shared_ptr<CirrantContext>& context);

    // The store; each forwards to the library core's operation of the same purpose.
    static void RequestProducts(const std::string& store, const std::string& language,
                                const std::shared_ptr<CirrantContext>& context);
    static void RequestPurchases(const std::string& store,
                                 const std::shared_ptr<CirrantContext>& context);
    static void ValidatePurchasableReciept(const std::string& reciept,
                                           const std::shared_ptr<CirrantPurchasable>& purchasable,
                                           const std::string& storeName, bool isProduction,
                                           const std::string& userID,
                                           const std::shared_ptr<CirrantContext>& context);
    static void CheckUserRewards();
    static void RedeemUserReward(const std::shared_ptr<CirrantCoupon>& coupon);
    static void RedeemUserReward(const std::shared_ptr<CirrantArray<CirrantObjectBase>>& coupons);
    static void RequestCampaign(const std::shared_ptr<CirrantContext>& context);

    // Content versions: the manifest URL, content repository, content folder and manifest
    // name (each empty one kept; nothing while the service is off), and a check for updates
    // (OnFileVersionsUpdated(Fail) at once while the service is off).
    static void SetVersionedFileRepo(const std::string& versioning, const std::string& contentRepo,
                                     const std::string& fileRepo, const std::string& versionName);
    static void CheckFilesForUpdates(bool updateFiles);

    // Stats: buffered in the standard or the anonymous log and sent in batches (OnSaveStat).
    static void SaveStat(const std::string& key, const std::shared_ptr<CirrantObjectBase>& value);
    static void SaveStat(const std::shared_ptr<CirrantArray<CirrantObjectBase>>& entries);
    static void SaveAnonymousStat(const std::shared_ptr<CirrantArray<CirrantObjectBase>>& entries);
    static void SaveAnonymousStat(const std::string& keys,
                                  const std::shared_ptr<CirrantObjectBase>& entries);

    // The library's community events.
    static std::shared_ptr<CirrantCommunityEventManager> CommunityEventManager();

    // The address keeper's link for the key; the empty text when unknown or switched off.
    static std::string CirrantAddress(const std::string& addresKey);

    // The library's own adverts (OnAdServed); nothing while the service is off.
    static void RequestCirrantAdvert(const std::string& adverName, bool displayOnComplete,
                                     const std::shared_ptr<CirrantContext>& context);
    static bool CirrantAdvertAvailable(const std::string& adverName);
    static bool CirrantDisplayAdvert(const std::string& adverName);
    static void SetAdServerURL(const std::string& url);

    // Tells the backend of a notable moment; its reply may bring server events.
    static void FireEvent(const std::string& eventName,
                          const std::shared_ptr<CirrantDictionary>& custom);
};

}  // namespace town
