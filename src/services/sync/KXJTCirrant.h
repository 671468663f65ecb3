// The game's bridge to the backend library: its start, the game's server calls and caches.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "backend/accounts/CirrantLoginType.h"
#include "backend/data/CirrantContextDelegate.h"
#include "foundation/Value.h"

namespace town {

template <typename T>
class CirrantArray;
class CirrantContext;
class CirrantDelegate;
class CirrantDictionary;
class CirrantError;
class CirrantObjectBase;
class CirrantValue;

class KXJTCirrant {
  public:
    class KXJTDailyBonusDay;
    class KJXTCacheDelegate;

    using DayArray = CirrantArray<KXJTDailyBonusDay>;
    using ObjectArray = CirrantArray<CirrantObjectBase>;

    KXJTCirrant() = delete;

    // The text logged when server_settings.json holds no usable "game_id".
    static constexpr const char* kInvalidGameIdText = "Invalid game id in server_settings.json";

    // Starts the library once, with the game id, run mode and platform; del is the first
    // delegate (the session's KXAuth). Without a well-formed game id (24 hexadecimal digits)
    // the library is not started: the delegate is registered, the library goes offline and the
    // delegate hears OnInitializing(false) and OnAuthorize(false), so that start-up goes on
    // offline as after a failed start and a failed sign-in.
    static void Initialize(const std::shared_ptr<CirrantDelegate>& del);
    // The set-up after the library reports it has started, successfully or not: content
    // addresses, language, game version, download limit, texture level, the game's modules.
    static void OnInitializeCirrant();
    // Registers the game's server modules ("resetEventGifts" outside production only).
    static void RegisterModules();
    // True for exactly 24 hexadecimal digits.
    static bool IsWellFormedGameId(const std::optional<std::string>& id);

    // The community-event calls. Without a context the reply goes to the community events
    // ("CommunityEvents"); the inputs are copied into the context for the reply handler; a
    // player without an auth token is reported to the context's responder as a failure.
    static void SetEventValue(const std::shared_ptr<CirrantValue>& event_id,
                              const std::shared_ptr<CirrantValue>& event_value,
                              std::shared_ptr<CirrantContext> context);
    // Has no caller in the game and its module is not registered: the library answers with
    // its unknown-module failure.
    static void GetEventValue(const std::shared_ptr<CirrantValue>& event_id,
                              std::shared_ptr<CirrantContext> context);
    // "purchased": 1 is sent only for a gift bought with premium currency; the context always
    // carries "purchased" and "purchaseCost".
    static void AquireEventGift(const std::shared_ptr<CirrantValue>& event_id,
                                const std::shared_ptr<CirrantValue>& gift_id, int32_t purchaseCost,
                                bool purchased, std::shared_ptr<CirrantContext> context);
    static void ResetEventGifts(const std::shared_ptr<CirrantValue>& event_id,
                                std::shared_ptr<CirrantContext> context);
    // Reports food given to a resident: "addFoodToCharacter" {"value", "characterDid"} and,
    // for a day other than -1 (today) outside production, "__day__". A missing value or
    // character is reported as "Invalid Parameter: " and its name.
    static void AddFoodToCharacter(const std::shared_ptr<CirrantValue>& value,
                                   const std::shared_ptr<CirrantValue>& characterDID, int32_t day,
                                   std::shared_ptr<CirrantContext> context);
    // "validateRewardSignature" {"platform", "signatureData"}; signed out, the rewarded-ad
    // manager also hears at once that the signature is invalid.
    static void ValidateUpsightRewardSignature(const std::string& signatureData,
                                               std::shared_ptr<CirrantContext> context);

    // "finalizeMigration" for the id the player last signed in with, before sign-in.
    static void FinalizeMigration(const std::string& playerID, int32_t type,
                                  std::shared_ptr<CirrantContext> context);
    // "moveAccount" {"target", "source"}, each {<platform key>: id} for a non-empty id.
    static void MigratePlayerToNewPlayer(const std::string& srcPlayerID, CirrantLoginType srcType,
                                         const std::string& targetPlayerID,
                                         CirrantLoginType targetType,
                                         std::shared_ptr<CirrantContext> context);
    // "retrieveDailyBonusCalendar"; a day other than -1 is sent as "__day__" outside
    // production. Without a context the reply fills the cache; context_delegate, when given,
    // becomes the context's context responder.
    static void RetrieveDailyBonuseCalendar(int32_t day, std::shared_ptr<CirrantContext> context,
                                            CirrantContextDelegate context_delegate);
    // "retrieveSessionFromUser" {}.
    static void RetrieveUsersSession(std::shared_ptr<CirrantContext> context);
    // "addCredentialsToUser" {"identifiers"}.
    static void AddCredentialsToUsers(const std::shared_ptr<ObjectArray>& identifiers,
                                      std::shared_ptr<CirrantContext> context);

    // The days of the last calendar reply (none before one, or after a failed one), with its
    // current day (-1 when unknown) and collected flag.
    static std::shared_ptr<DayArray> GetCachedDailyBonus(int32_t& day, bool& alreadyCollected);
    static void ResetCachedData();

    // Engine dictionary or list to library: a new dictionary or array (empty for none); a value
    // of a type the library has no kind for is skipped and logged.
    static std::shared_ptr<CirrantDictionary> ConvertDictionary(const DictPtr& dict);
    static std::shared_ptr<ObjectArray> ConvertArray(const ListPtr& list);
    // Library to engine: a new dictionary or list (empty for none); kinds without a plain value
    // are skipped and logged.
    static DictPtr ConvertDictionaryToGeneric(const std::shared_ptr<CirrantDictionary>& dict);
    static ListPtr ConvertArrayToGeneric(const std::shared_ptr<ObjectArray>& array);

    // An error with the text and code 404 when it tells of an event that is not defined or
    // not active, else -1; none for no text.
    static std::shared_ptr<CirrantError> CheckForError(const std::optional<std::string>& text);

    // The friend-town values in the player's private profile data (0 when absent); the game
    // sends them with the profile when it changes them.
    static int64_t WendTownTimestamp();
    static void WendTownTimestamp(int64_t value);
    static int64_t WendTownTreasureSpawnTimestamp();
    static void WendTownTreasureSpawnTimestamp(int64_t value);
    static int32_t WendTownTreasureCollected();
    static void WendTownTreasureCollected(int32_t value);

    // OnComponentFinished(false, moduleName, error, none, context) to the context's responder
    // (a default community-event context without one; the library's fan-out when the context
    // has no responder).
    static void CallbackFailedModule(const std::shared_ptr<CirrantError>& error,
                                     std::shared_ptr<CirrantContext> context,
                                     const std::string& moduleName);

    // The context the community-event calls use when they are given none.
    static std::shared_ptr<CirrantContext> DefaultEventContext();

  private:
    // Reports the signed-out failure under the module's name; false when signed out.
    static bool Authorized(const std::shared_ptr<CirrantContext>& context,
                           const std::string& module);
    // The community-event pattern for a call whose only request field is "eventDid".
    static void CallEventModule(const std::string& module,
                                const std::shared_ptr<CirrantValue>& event_id,
                                std::shared_ptr<CirrantContext> context);

    // The daily-bonus cache, filled by KJXTCacheDelegate.
    static inline std::shared_ptr<DayArray> mDailyBonusCalendar;
    static inline int32_t mCurrentDailyBonusDay = -1;
    static inline bool mAlreadyCollected = false;
};

}  // namespace town
