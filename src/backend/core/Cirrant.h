// Entry point of the backend client library: its start state, the player and session saves.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "backend/accounts/CirrantLoginType.h"
#include "backend/calls/CirrantSession.h"

namespace town {

template <typename T>
class CirrantArray;
class CirrantCommunityEventManager;
class CirrantContext;
class CirrantCoupon;
class CirrantDelegate;
class CirrantObjectBase;
class CirrantDictionary;
class CirrantPlayer;
class CirrantPurchasable;

class Cirrant {
  public:
    // True once the library has finished initialising; log dumps do nothing before that.
    static bool IsInitialized();
    // Set by the library core when its start-up completes (and cleared when it shuts down).
    static void SetInitialized(bool initialized);

    // The one player of this device, kept for the whole run.
    static std::shared_ptr<CirrantPlayer> Player();

    // The callback fan-out: a callback called on it is delivered as any library callback.
    static std::shared_ptr<CirrantDelegate> Delegate();
    // The platform's preferred login type.
    static CirrantLoginType PreferedDeviceLogin();

    // Sign-in; each result arrives as OnAuthorize, OnLookupUser, OnRegisterUser or
    // OnGenerateUserName.
    static void Login(const std::shared_ptr<CirrantContext>& context);
    static void Login(const std::string& userName, const std::string& password,
                      const std::shared_ptr<CirrantContext>& context);
    static void LookupUser(const std::string& platformID, CirrantLoginType loginType,
                           const std::shared_ptr<CirrantContext>& context);
    static void LookupUser(const std::shared_ptr<CirrantArray<CirrantObjectBase>>& identifiers,
                           const std::shared_ptr<CirrantContext>& context);
    static void RegisterLiteUser(const std::string& userName, const std::string& platformID,
                                 CirrantLoginType loginType,
                                 const std::shared_ptr<CirrantContext>& context);
    static void GenerateUniqueNewUserName(const std::shared_ptr<CirrantContext>& context);
    static void RegisterDevicePushToken(const std::string& tokenID);
    static void GenerateInviteCode();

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
    // name (each empty one kept), and a check for updates; nothing while the service is off.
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
