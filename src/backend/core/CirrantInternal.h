// The backend library's core: its delegates, modules, request queue, player and encryption.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "backend/accounts/CirrantLoginType.h"
#include "backend/accounts/CirrantPlatformType.h"
#include "backend/calls/CirrantSession.h"
#include "backend/core/CirrantMode.h"
#include "backend/data/CirrantContextDelegate.h"
#include "backend/data/CirrantObjectBase.h"
#include "backend/data/CirrantValue.h"

namespace town {

template <typename T>
class CirrantArray;
class CirrantCampaign;
class CirrantContext;
class CirrantCoupon;
class CirrantDelegate;
class CirrantEvents;
class CirrantDelegateArray;
class CirrantDictionary;
class CirrantError;
class CirrantEncryption;
class CirrantHost;
class CirrantMessage;
class CirrantModule;
class CirrantPlayer;
class CirrantPurchasable;
class CirrantAdServer;
class CirrantAddressKeeper;
class CirrantAnalytics;
class CirrantCommunityEventManager;
class CirrantVersions;
class ZCWebQueue;

class CirrantInternal : public CirrantObjectBase {
  public:
    // The library version reported with every form request.
    static constexpr const char* kSdkVersion = "2.1.0";

    // The request address every module posts to unless its call data names another; none
    // until the library starts with a mode.
    static inline std::optional<std::string> WEB_SDK;
    // The content address of the mode (content files, manifests, own adverts); none until the
    // library starts.
    static inline std::optional<std::string> WEB_CDN;
    // The mode the library was started in.
    static inline CirrantMode CIRRANT_MODE = CirrantMode::Development;

    // The game's version as major, minor and build.
    struct Version {
        int32_t Major = 0;
        int32_t Minor = 0;
        int32_t Build = 0;
        // "major.minor.build".
        std::string ToString() const;
        friend bool operator==(const Version&, const Version&) = default;
    };
    // Set by the game after start; the sign-in calls report it.
    static inline Version GAME_VERSION{0, 0, 0};
    // The login type of the last login or generated registration.
    static inline CirrantLoginType Login_Type = CirrantLoginType::Cirrant;
    // The last reachability answer and the real time since start-up it was asked at; 0 or
    // less forces a new test.
    static inline bool S_CacheIsOnline = false;
    static inline double S_CheckUpdateTimer = 0;
    // How long a reachability answer is reused, in real seconds.
    static constexpr double kReachabilityCacheSeconds = 5.0;

    // Answers whether the device could reach the server; the default asks the system's
    // interface list.
    using ReachabilitySource = std::function<bool()>;
    // Null restores the default.
    static void SetReachabilitySource(ReachabilitySource source);

    // The one core, made on first use and never destroyed.
    static const std::shared_ptr<CirrantInternal>& instance();

    CirrantInternal();
    ~CirrantInternal() override;
    CirrantInternal(const CirrantInternal&) = delete;
    CirrantInternal& operator=(const CirrantInternal&) = delete;

    // A String value whose text is not stored: each reading takes the player's current user-data
    // value under its key (the empty text without a player or the key), so a request copying
    // it carries the token the player holds when the request is written.
    class CirrantPlayerValue : public CirrantValue {
      public:
        CirrantPlayerValue(const CirrantInternal& owner, std::string key);

        std::optional<std::string> StringText() const override;
        std::string ToString() const override;
        void AppendJson(std::string& out) const override;

      private:
        std::string Current() const;

        const CirrantInternal* mOwner;
        std::string mKey;
    };

    // One module call held back until a handshake ends or start-up finishes.
    class CirrantStashedCall : public CirrantObjectBase {
      public:
        CirrantStashedCall(std::string moduleName, std::shared_ptr<CirrantDictionary> callData,
                           std::shared_ptr<CirrantContext> context);
        std::string ToString() const override { return "CirrantStashedCall"; }

        std::string ModuleName;
        std::shared_ptr<CirrantDictionary> CallData;
        std::shared_ptr<CirrantContext> Contex;
    };

    // The held-back calls, the running handshake and the offline flag at once, for tests that
    // must leave the process as they found it.
    struct CallState {
        std::shared_ptr<CirrantArray<CirrantStashedCall>> stash;
        std::shared_ptr<CirrantContext> handshake;
        std::vector<std::shared_ptr<CirrantContext>> handshakeWaiters;
        bool handshakeFailed = false;
        bool offline = false;
    };

    std::string ToString() const override { return "CirrantInternal"; }

    // Starts the library once: configuration, platform layer, URLs of the mode, host and queue,
    // the module table, then the first handshake with secure communication on. Every outcome
    // reaches the delegates as OnInitializing (a refusal, a failure, or start-up's end).
    void Initialize(const std::string& gameID, const std::shared_ptr<CirrantDelegate>& deleg,
                    CirrantMode mode, CirrantPlatformType platform);
    // The same on the System platform.
    void Initialize(const std::string& gameID, const std::shared_ptr<CirrantDelegate>& deleg,
                    CirrantMode mode);
    // The game id; none until a start got past the URL check.
    static const std::optional<std::string>& GameID();

    // The per-frame hook with the real seconds since the previous frame.
    void Update(double deltaTime);
    // A pause makes the next IsOnline test reachability again; resuming does nothing.
    void HandleOnApplicationPaused(bool paused);
    void HandleOnApplicationQuit();
    // The component carrying the queue. While an engine runs it sits on an object "Cirrant" of
    // its own and the frame loop drives it; without an engine it stands alone and its owner
    // ticks it. Made on first need, and again when its object is gone.
    const std::shared_ptr<CirrantHost>& Host();
    // Drops every waiting request and ends each channel's running one, without callbacks. A
    // handshake under way ends as failed: offline, and its held-back calls are each answered
    // once with the refused-request error.
    void ClearCirrantWebQueue();
    void RestartCirrant() { ClearCirrantWebQueue(); }

    // False while offline; otherwise the reachability answer, tested at most once per
    // kReachabilityCacheSeconds of real time. Not for the per-frame path.
    static bool IsOnline();
    static bool UpdateConnectionStatus();

    // The process-wide start state (game id, mode, addresses, reachability cache), for tests
    // that must leave the process as they found it.
    struct StartState {
        std::optional<std::string> gameID;
        CirrantMode mode = CirrantMode::Development;
        std::optional<std::string> webSdk;
        std::optional<std::string> webCdn;
        bool cacheIsOnline = false;
        double checkUpdateTimer = 0;
    };
    StartState SaveStartState() const;
    void RestoreStartState(StartState state);

    // True when the library runs in production mode.
    static bool IsProductionMode();
    // The platform layer's platform in use (the one its first Init chose).
    static CirrantPlatformType PlatformType();

    // The user-data key of a login type's platform id ("deviceId", "gamecenterId", ...); for a
    // type without one "tag" when cirrantPlatformDefault is set, else none.
    static std::optional<std::string> PlatformKeyWithLoginType(CirrantLoginType type,
                                                               bool cirrantPlatformDefault);
    // The abbreviation of a login type in the known-accounts file ("gc1", "fb1", "gs1",
    // "ac1"); for a type without one "tag" when cirrantPlatformDefault is set, else none.
    static std::optional<std::string> PlatformKeyAbriviationWithLoginType(
        CirrantLoginType type, bool cirrantPlatformDefault);
    // The login type of an abbreviation (the text up to its first ":"); Cirrant for anything
    // else, the empty text and none included.
    static CirrantLoginType PlatformKeyAbriviationWithTag(const std::optional<std::string>& text);
    // The developer login is on and both its credentials are set.
    static bool ForceLoginWithSaveCredentials();

    // Refusals made before any request: the text with code -3, and "Invalid User Auth Code."
    // with code -2.
    static std::shared_ptr<CirrantError> CreateInvalidCredentialsError(const std::string& text);
    static std::shared_ptr<CirrantError> CreateInvalidAuthCodeError();
    // How a refused call answers: its own callback with the error, success false, no data.
    using Refusal = std::function<void(const std::shared_ptr<CirrantError>&)>;
    // True when the player is authorised; otherwise refuse hears the invalid-auth error at once
    // and the caller sends nothing.
    bool Authorized(const Refusal& refuse) const;

    using Text = std::optional<std::string>;

    // Signs in with the player's saved credentials, or creates a generated account when they
    // are not known to be good. Calls before initialisation are dropped without a callback.
    void Login(const std::shared_ptr<CirrantContext>& context);
    // Signs in ("loginUser"); the result comes as OnAuthorize.
    void Login(const Text& userName, const Text& password, const Text& platformID,
               CirrantLoginType type, const std::shared_ptr<CirrantContext>& context);
    // Creates an account ("registerUser"); the result comes as OnRegisterUser, or as
    // OnAuthorize for a generated account. Bad names are refused at once (code -3).
    void RegisterUser(const Text& userName, const Text& password, const Text& platformID,
                      bool liteUser, CirrantLoginType type,
                      const std::shared_ptr<CirrantContext>& context);
    // Asks for a free user name; with internalRegister the account is registered and signed in.
    void GenerateUniqueNewUserName(bool internalRegister, std::shared_ptr<CirrantContext> context);
    // 16 characters drawn from a secure random source over A-Z, a-z, 0-9 and "!#%+:;=?_".
    static std::string GeneratePassword();
    // Asks whether an account exists for the id; the result comes as OnLookupUser.
    void LookupUser(const std::string& platformID, CirrantLoginType loginType,
                    const std::shared_ptr<CirrantContext>& context);
    void LookupUser(const std::shared_ptr<CirrantArray<CirrantObjectBase>>& identifiers,
                    const std::shared_ptr<CirrantContext>& context);
    // Registers the push token; a repeat for the same user and token succeeds unsent.
    void RegisterDevice(const std::string& device_token, std::shared_ptr<CirrantContext> context);
    // Raises OnAuthorize with the player.
    void HandleLogin(CirrantLoginType type, bool success,
                     const std::shared_ptr<CirrantError>& error,
                     const std::shared_ptr<CirrantDictionary>& data,
                     const std::shared_ptr<CirrantContext>& context);
    // The saved credentials are known to be good and may be saved.
    bool HasAuthorizedCredentials() const;
    // Asks for the player's invitation code ("retrieveInvitationCode").
    void GenerateInviteCode();

    // From 6 to 31 characters.
    static bool ValidateUserNameLength(const std::string& userName);
    // Codes 33 to 122 without * " $ & ' , and -; "." and "@" only for Email.
    static bool ValidateUserName(const std::string& userName, CirrantLoginType type);
    static bool ValidateEmailFormat(const Text& email);
    static Text PrimaryPlatformName();
    // {"version": "major.minor.build"}.
    static std::shared_ptr<CirrantDictionary> GenerateAppDataDictionary();
    // The platform's device dictionary with "DeviceData" on, else {"platform": its name}.
    static std::shared_ptr<CirrantDictionary> GenerateDeviceDataDictionary();

    // Asks the server for its clock ("retrieveServerTime"); without an authorised player
    // OnServerTimeUpdated fails at once with the invalid-auth error and nothing is sent.
    void UpdateServerTime(const std::shared_ptr<CirrantContext>& context);

    // Game sessions; each outcome arrives as OnSavingSessionData. Without an authorised
    // player, or without data, the save is refused at once with the invalid-auth error.
    void SendSessionData(const std::shared_ptr<CirrantDictionary>& data,
                         const std::shared_ptr<CirrantContext>& context);
    void SendSessionData(CirrantSession::SessionType sessionType, const std::string& sessionID,
                         const std::shared_ptr<CirrantDictionary>& data,
                         const std::shared_ptr<CirrantContext>& context);
    void SendSessionData(const std::string& tag, CirrantSession::SessionType sessionType,
                         const std::shared_ptr<CirrantDictionary>& data,
                         const std::shared_ptr<CirrantContext>& context);
    // Fetches sessions; the outcome arrives as OnRequestingSessionData. A time stamp above 0
    // asks only for saves newer than it.
    void RequestSessionData(const std::string& searchLabel, int64_t timestamp,
                            const std::shared_ptr<CirrantContext>& context);
    void RequestSessionData(const std::shared_ptr<CirrantArray<CirrantObjectBase>>& identifiers,
                            const std::shared_ptr<CirrantDictionary>& sort,
                            const std::shared_ptr<CirrantContext>& context);

    // Profiles; outcomes arrive as OnRetrieveUserProfile and OnUpdatingUserProfile. An empty
    // userID fetches the player's own profile, which is merged into the player.
    void RetrieveUserProfile(const std::string& userID,
                             const std::shared_ptr<CirrantContext>& context);
    void UpdatePlayerProfile(const std::shared_ptr<CirrantDictionary>& custom,
                             const std::shared_ptr<CirrantContext>& context);
    // An address under "emails" must pass ValidateEmailFormat; it goes out as a list of one.
    void UpdatePlayerProfile(const std::shared_ptr<CirrantDictionary>& userData,
                             const std::shared_ptr<CirrantDictionary>& custom,
                             const std::shared_ptr<CirrantContext>& context);
    void UpdatePlayerProfile(const std::string& tag, const std::string& status,
                             const std::shared_ptr<CirrantContext>& context);
    void UpdatePlayerFacebookID(const std::string& facebookID, const std::string& icon,
                                const std::shared_ptr<CirrantContext>& context);
    // Passwords of 6 to 16 characters; outcomes arrive as OnPasswordChanged, OnPasswordReset
    // and OnPasswordResetConfirmed.
    void ChangePassword(const std::string& oldPassword, const std::string& newPassword,
                        const std::shared_ptr<CirrantContext>& context);
    void ResetPassword(const std::string& username, const std::string& email);
    void ResetPasswordConfirm(const std::string& username, const std::string& confirmCode,
                              const std::string& password);
    // The friend list, fetched page by page; the outcome arrives once as OnUpdateFriendList.
    // order and mode are remembered for UpdateFriendsListWithLastSettings; -1 means no range.
    void UpdateFriendsList(int32_t startRange, int32_t endRange, const std::string& order,
                           const std::string& mode, const std::shared_ptr<CirrantContext>& context);
    void UpdateFriendsListWithLastSettings(int32_t startRange, int32_t endRange,
                                           const std::shared_ptr<CirrantContext>& context);

    // Friends, search, messages and invitation codes (CirrantInternalFriends.cpp). Searches
    // arrive as OnFindUser, friend requests as OnRequestFriend, removals as OnRemoveFriend.
    // Empty texts and null lists count as not given; the first given decides the search.
    void FindUser(const std::string& tag, const std::string& email, const std::string& userId,
                  const std::string& facebookId, const std::shared_ptr<CirrantContext>& context);
    void FindUsers(const std::shared_ptr<CirrantArray<CirrantObjectBase>>& tag,
                   const std::shared_ptr<CirrantArray<CirrantObjectBase>>& email,
                   const std::shared_ptr<CirrantArray<CirrantObjectBase>>& userId,
                   const std::shared_ptr<CirrantArray<CirrantObjectBase>>& facebookId,
                   const std::shared_ptr<CirrantContext>& context);
    void FindUserWithData(const std::shared_ptr<CirrantObjectBase>& tag,
                          const std::shared_ptr<CirrantObjectBase>& email,
                          const std::shared_ptr<CirrantObjectBase>& userId,
                          const std::shared_ptr<CirrantObjectBase>& facebookId,
                          const std::shared_ptr<CirrantContext>& context);
    // By user name when tag is given (a search, then the request), else by e-mail, else by id.
    void RequestFriendship(const std::string& tag, const std::string& email,
                           const std::string& userId,
                           const std::shared_ptr<CirrantContext>& context);
    // userId is a text value or a list of them; phld only tells this form apart.
    void RequestFriendship(const std::string& tag, const std::string& email,
                           const std::shared_ptr<CirrantObjectBase>& userId, bool phld,
                           const std::shared_ptr<CirrantContext>& context);
    // One request per id, in order, and one OnRequestFriend at the end or the first failure;
    // the list is consumed as the requests go out.
    void RequestFriendships(const std::shared_ptr<CirrantArray<CirrantObjectBase>>& userIds,
                            const std::shared_ptr<CirrantContext>& context);
    // A code holding "-" is applied as an invitation code (OnApplyInviteCode); any other is a
    // user name; an empty one is refused with "Invalid User Code".
    void RequestFriendshipWithCode(const std::string& code,
                                   const std::shared_ptr<CirrantContext>& context);
    void RemoveFriendship(const std::string& tag, const std::string& email,
                          const std::string& userId,
                          const std::shared_ptr<CirrantContext>& context);
    // Outcomes arrive as OnCheckMessages, OnSendMessage and OnMessageStateChanged.
    void CheckUnreadMessages();
    void SendMessage(const std::shared_ptr<CirrantMessage>& message);
    // A null message is refused with "Invalid Messages" before the player's token is looked at.
    void MarkMessageAsRead(const std::shared_ptr<CirrantMessage>& message);
    void MarkMessageAsRead(const std::shared_ptr<CirrantArray<CirrantObjectBase>>& messages);
    // A code of 9 characters holding "-", sent in upper case; the outcome is OnApplyInviteCode.
    void ApplyInviteCode(const std::string& code, const std::shared_ptr<CirrantContext>& context);

    // The store. Outcomes arrive as OnRetrieveProducts (a failure carries the products of the
    // last list, kept in Products.dat), OnRetrievePurchases, OnRecieptValidated,
    // OnCheckUserRewards, OnRedeemUserReward and OnRetrieveCampaign. An empty store name
    // stands for the platform's primary name.
    void RequestPurchasables(const std::string& store, const std::string& language,
                             const std::shared_ptr<CirrantContext>& context);
    void RequestPurchases(const std::string& store, const std::shared_ptr<CirrantContext>& context);
    void ValidatePurchaseReciept(const std::string& reciept,
                                 const std::shared_ptr<CirrantPurchasable>& purchasable,
                                 const std::string& storeName, const std::string& userID,
                                 bool isProduction, std::shared_ptr<CirrantContext> context);
    void CheckUserRewards();
    void RedeemRewardCoupons(const std::shared_ptr<CirrantCoupon>& coupon);
    void RedeemRewardCoupons(const std::shared_ptr<CirrantArray<CirrantObjectBase>>& coupons);
    void RequestCampaign(const std::shared_ptr<CirrantContext>& context);
    // Product id to product of the last product list; a repeated id is kept, look-ups find the
    // first.
    static const std::shared_ptr<CirrantDictionary>& Purchasables();
    // The current campaign; none before a campaign reply listed one.
    static inline std::shared_ptr<CirrantCampaign> Campaign;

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

    // Runs one server call through the named module; false when no such module exists (the
    // fan-out then hears OnComponentFinished). An encrypting call is held back while a
    // handshake runs or the key in use has expired.
    bool CallModule(const std::string& moduleName, const std::shared_ptr<CirrantDictionary>& data,
                    std::shared_ptr<CirrantContext> context);
    // Start-up's module table, in its order: the handshake steps with secure communication on.
    void RegisterModules();

    // Starts one request on the web queue from a module's call data; false when refused.
    bool PushCall(const std::shared_ptr<CirrantDictionary>& callData);
    // Registers a context that waits for a message from the app's native side (null ignored).
    void PushContextEvent(const std::shared_ptr<CirrantContext>& context);
    // Replays the held-back calls in the order they came; one that throws is reported as a
    // failed OnComponentFinished and the rest still go.
    void HandleStashedCalls();
    int32_t StashedCallCount() const;

    // Agrees a new session key with the server (three steps). With secure communication off
    // no module is called; while a handshake runs no second one starts.
    void BeginHandshake();
    // The same; responder is invoked once with the handshake's context when it ends (at once
    // with secure communication off, or when the running handshake ends).
    void BeginHandshake(CirrantContextDelegate responder);
    bool IsHandshakeRunning() const { return mHandshakeContext != nullptr; }
    // Called by the handshake modules when the handshake of context ends; a second end of the
    // same handshake is ignored. On success the context's "encryption" comes into use; on
    // failure offline mode is entered. Then the stash is replayed (or start-up ends) and the
    // responders are invoked.
    void EndHandshake(const std::shared_ptr<CirrantContext>& context, bool success,
                      const std::shared_ptr<CirrantError>& error);

    // Ends start-up: initialised, OnInitializing(success, error), the start-up sign-in when
    // "LoginOnInitialize" is on, then on success the stash.
    void HandleFinalGameInitialization(bool success);
    void HandleFinalGameInitialization(bool success, const std::shared_ptr<CirrantError>& error);
    // True once start-up has finished, successfully or not (the facade's flag).
    bool IsInitialized() const;

    // Sets the offline flag to trigger; a change is logged and raised as InternetStateChange.
    // With "ForceOfflineModeUser" on neither this nor ClearOfflineMode changes the flag.
    void TriggerOfflineMode(bool trigger);
    // Clears the offline flag without a callback; the next IsOnline tests reachability again.
    void ClearOfflineMode();
    static bool IsOffline() { return sIsOffline; }

    CallState SaveCallState() const;
    void RestoreCallState(CallState state);

    // The module table, for tests that must leave the process as they found it; restoring an
    // empty state leaves the table empty.
    struct ModuleState {
        std::shared_ptr<CirrantDictionary> modules;
    };
    ModuleState SaveModuleState() const;
    void RestoreModuleState(ModuleState state);

    // Merges (or with clearData replaces) the player's user data, then saves the known accounts
    // (a failed save is logged; the merged data stays).
    void UpdatePlayerData(const std::shared_ptr<CirrantDictionary>& data);
    void UpdatePlayerData(const std::shared_ptr<CirrantDictionary>& data, bool clearData);
    // Takes the library settings a reply carries: the per-module "encrypted" switches.
    void SetCirrantInternalData(const std::shared_ptr<CirrantDictionary>& data);
    // Sets each registered module's encrypt flag from the server's switches.
    void CheckModulesForSecureConnection();

    const std::shared_ptr<CirrantPlayer>& Player() const { return mPlayerData; }
    // The player exists and holds a non-empty auth token.
    bool IsAuthorized() const;
    static const Version& GameVersion() { return GAME_VERSION; }
    static void SetGameVersion(const Version& version) { GAME_VERSION = version; }
    static CirrantLoginType LoginType() { return Login_Type; }
    // The request and content addresses of the mode; none before a start took them.
    const std::optional<std::string>& CurrentServer() const { return WEB_SDK; }
    const std::optional<std::string>& CurrentContentURL() const { return WEB_CDN; }
    // The player's language code; "en" until the game sets the current one.
    const std::string& CirrantLanguage() const { return mCirrantLanguage; }
    void CirrantLanguage(std::string code) { mCirrantLanguage = std::move(code); }
    // The player's auth token as of the last UpdatePlayerData.
    const std::string& AuthorizationToken() const { return mAuthorizationToken; }
    // The request queue, made and initialised with kSdkVersion on first use; its host calls
    // its Update every frame.
    const std::shared_ptr<ZCWebQueue>& WebQueue();
    // The call data every module call is given: "authToken" (the player's, read live),
    // "ZCInternal" (this core) and, once started, "gameId".
    const std::shared_ptr<CirrantDictionary>& CirrantData() const { return mCirrantData; }

    // The library's services (CirrantInternalServices.cpp); each is none while its switch is off.
    const std::shared_ptr<CirrantVersions>& Versions() const { return mVersions; }
    void Versions(std::shared_ptr<CirrantVersions> versions);
    // Fetches url into path through "downloadFiles"; callback hears (name, success, path).
    void DownloadFileWithCirrant(
        const std::string& name, const std::string& url, const std::string& path,
        std::function<void(const std::string&, bool, const std::string&)> callback,
        const std::shared_ptr<CirrantContext>& context);
    void DownloadFileWithCirrant(
        const std::string& name, const std::string& url, const std::string& path,
        std::function<void(const std::string&, bool, const std::string&)> callback);
    // Forwards to the content versions; without them OnFileVersionsUpdated(Fail) at once.
    void CheckFilesForUpdates(bool updateFiles);

    // The server events; made at start-up whatever the settings.
    const std::shared_ptr<CirrantEvents>& Events() const { return mCirrantEvents; }
    void Events(std::shared_ptr<CirrantEvents> events);
    // "fireEvent" with the player's token; signed out it answers OnSendMessage(false,
    // "Invalid User Auth Code.") at once.
    void FireEvent(const std::string& eventName, const std::shared_ptr<CirrantDictionary>& custom,
                   const std::shared_ptr<CirrantContext>& context);
    const std::shared_ptr<CirrantAdServer>& AdServer() const { return mAdServer; }
    void AdServer(std::shared_ptr<CirrantAdServer> server);
    const std::shared_ptr<CirrantAddressKeeper>& AddressesKeeper() const { return mAddressKeeper; }
    void AddressesKeeper(std::shared_ptr<CirrantAddressKeeper> keeper);
    // Sends "retrieveGameLinks" once a game id is set.
    void CheckForCirrantAddresses();
    // The address keeper's link for the key; the empty text without a keeper.
    std::string GetCirrantAddress(const std::string& key) const;
    // Made with the core; lives as long as the library.
    const std::shared_ptr<CirrantCommunityEventManager>& CommunityEventManager() const {
        return mCommunityEventManager;
    }
    const std::shared_ptr<CirrantAnalytics>& Analytics() const { return mAnalytics; }
    void Analytics(std::shared_ptr<CirrantAnalytics> analytics);
    // Records stats in the standard (SaveStat) or anonymous log, making the stat buffers first
    // when the "Analytics" setting is on; nothing without them.
    void SaveStat(const std::string& key, const std::shared_ptr<CirrantObjectBase>& value);
    void SaveStat(const std::shared_ptr<CirrantArray<CirrantObjectBase>>& entries);
    void SaveAnonymousStat(const std::string& key, const std::shared_ptr<CirrantObjectBase>& value);
    void SaveAnonymousStat(const std::shared_ptr<CirrantArray<CirrantObjectBase>>& entries);
    // Sends a batch: "saveStat" needs a signed-in player; "saveAnonymousStat" waits in the
    // stash until one is. No entries fails with "Invalid Entries" (code -1).
    void internal_SaveStat(const std::shared_ptr<CirrantArray<CirrantObjectBase>>& entries,
                           const std::shared_ptr<CirrantContext>& context);
    void internal_SaveStat(const std::string& key, const std::shared_ptr<CirrantObjectBase>& value,
                           const std::shared_ptr<CirrantContext>& context);
    void internal_SaveAnonymousStat(const std::shared_ptr<CirrantArray<CirrantObjectBase>>& entries,
                                    const std::shared_ptr<CirrantContext>& context);
    void internal_SaveAnonymousStat(const std::string& key,
                                    const std::shared_ptr<CirrantObjectBase>& value,
                                    const std::shared_ptr<CirrantContext>& context);

  private:
    // The offline flag of the forced offline mode: set once, with one InternetStateChange.
    void EnterForcedOfflineMode();
    void StartHandshake(const std::shared_ptr<CirrantContext>& context);
    static void InvokeResponder(const std::shared_ptr<CirrantContext>& context);

    static inline bool sIsOffline = false;

    std::shared_ptr<CirrantDictionary> mCirrantModules;
    std::shared_ptr<CirrantDictionary> mCirrantData;
    std::shared_ptr<CirrantDelegateArray> mCirrantDelegate;
    std::shared_ptr<CirrantDictionary> mEncryptedModules;
    std::shared_ptr<CirrantEncryption> mCirrantEncryption;
    std::shared_ptr<CirrantPlayer> mPlayerData;
    std::string mAuthorizationToken;
    std::shared_ptr<CirrantArray<CirrantStashedCall>> mCirrantStashedCall;
    std::shared_ptr<ZCWebQueue> mWebQueue;
    std::shared_ptr<CirrantHost> mCirrantObject;
    std::string mCirrantLanguage = "en";
    // The context of the handshake under way; null when none runs.
    std::shared_ptr<CirrantContext> mHandshakeContext;
    // Contexts of BeginHandshake(responder) calls made while a handshake ran.
    std::vector<std::shared_ptr<CirrantContext>> mHandshakeWaiters;
    // The last handshake failed: replayed calls start no new one until BeginHandshake.
    bool mHandshakeFailed = false;
    // Sort mode and order of the last friend-list request.
    std::string mFriendsLastMode;
    std::string mFriendsLastOrder;
    std::shared_ptr<CirrantVersions> mVersions;
    std::shared_ptr<CirrantAnalytics> mAnalytics;
    std::shared_ptr<CirrantAddressKeeper> mAddressKeeper;
    std::shared_ptr<CirrantAdServer> mAdServer;
    std::shared_ptr<CirrantEvents> mCirrantEvents;
    std::shared_ptr<CirrantCommunityEventManager> mCommunityEventManager;
};

}  // namespace town
