// The bridge's start, the post-start set-up, the module table and the account calls.
#include "services/sync/KXJTCirrant.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>

#include "backend/accounts/CirrantPlatform.h"
#include "backend/accounts/CirrantPlatformAndroid.h"
#include "backend/core/Cirrant.h"
#include "backend/core/CirrantDebug.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantValue.h"
#include "backend/services/CirrantVersions.h"
#include "backend/transport/CirrantDelegateArray.h"
#include "foundation/CommonUtils.h"
#include "foundation/MVUtils.h"
#include "gui/toolkit/localization/Language.h"
#include "platform/services/DeviceFacts.h"
#include "services/sync/KXJTAddCharacterFoodModule.h"
#include "services/sync/KXJTAddCredentialsToUserModule.h"
#include "services/sync/KXJTAquireEventGiftModule.h"
#include "services/sync/KXJTCirrantKJXTCacheDelegate.h"
#include "services/sync/KXJTFinalizeMigrationModule.h"
#include "services/sync/KXJTMoveAccountModule.h"
#include "services/sync/KXJTResetEventValueModule.h"
#include "services/sync/KXJTRetrieveDailyBonusCalendarModule.h"
#include "services/sync/KXJTRetrieveSessionFromUserModule.h"
#include "services/sync/KXJTSetEventValueModule.h"
#include "services/sync/KXJTValidateRewardSignatureModule.h"
#include "services/sync/KXSettings.h"

namespace town {

namespace {

// The error code for an empty player or user id; FinalizeMigration and MigratePlayerToNewPlayer
// report it themselves, before a request is built.
constexpr int32_t kInvalidId = -3;
// The memory figure of Amazon devices, whose platform shim reports none.
constexpr int32_t kAmazonMemoryLevel = 768;
constexpr size_t kGameIdDigits = 24;

// The production flag wins when both flags are set, and with neither set the library runs in
// development mode.
CirrantMode RunMode() {
    if (KXSettings::CirrantProduction()) return CirrantMode::Production;
    if (KXSettings::CirrantQA()) return CirrantMode::Testing;
    return CirrantMode::Development;
}

// The quality settings' device memory; a failure here must not stop the start.
void SetDeviceMemory() {
    try {
        if (MVUtils::isAmazon()) {
            CommonUtils::SetMemoryLevel(kAmazonMemoryLevel);
            return;
        }
        // The cast gives null when no delegate is set or it is of another class; the memory level
        // then stays as it was.
        auto* android = dynamic_cast<CirrantPlatformAndroid*>(CirrantPlatform::GetDelegate());
        if (!android) return;
        const int64_t memory = android->TotalMemory();
        CirrantDebug::Log("MEMORY: " + std::to_string(memory));
        CommonUtils::SetMemoryLevel(static_cast<int32_t>(memory));
    } catch (...) {
    }
}

// The library keeps the two-letter code in lower case; no language yet keeps its English.
void SetLibraryLanguage() {
    const LanguageCode code = Language::CurrentLanguage();
    if (code == LanguageCode::N) return;
    std::string name(LanguageCodeName(code));
    if (name.empty()) return;
    // tolower needs its character as an unsigned char, since a negative char would be undefined
    // behaviour. A name such as "EN" is handed over as "en".
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    CirrantInternal::instance()->CirrantLanguage(std::move(name));
}

// The attached delegate acts on replies of the calendar module and returns at once for others, so
// the session and credentials calls that build their context here get no further handling of their
// reply from it.
std::shared_ptr<CirrantContext> CacheContext(const char* name) {
    auto context = std::make_shared<CirrantContext>(name);
    context->SetResponder(std::make_shared<KXJTCirrant::KJXTCacheDelegate>());
    return context;
}

// {<platform key of the login type>: id}.
std::shared_ptr<CirrantDictionary> AccountEntry(const std::string& id, CirrantLoginType type) {
    // The id is filed under the platform key of its login type, or under "tag" when the library
    // has no key for that type.
    auto entry = std::make_shared<CirrantDictionary>(1);
    entry->addValue(std::make_shared<CirrantValue>(id),
                    CirrantInternal::PlatformKeyWithLoginType(type, true).value_or("tag"));
    return entry;
}

}  // namespace

// A missing id fails first and the length is tested before the digits, so a true result also tells
// the caller that the optional holds a value. Letters count in either case; 23 or 25 digits fail.
bool KXJTCirrant::IsWellFormedGameId(const std::optional<std::string>& id) {
    return id && id->size() == kGameIdDigits &&
           std::all_of(id->begin(), id->end(),
                       [](unsigned char c) { return std::isxdigit(c) != 0; });
}

// Once the library is running a further call returns at once, and its del is not registered.
void KXJTCirrant::Initialize(const std::shared_ptr<CirrantDelegate>& del) {
    if (Cirrant::IsInitialized()) return;
    const std::shared_ptr<CirrantInternal>& core = CirrantInternal::instance();
    const std::optional<std::string>& gameId = KXSettings::GAME_ID();
    if (!IsWellFormedGameId(gameId)) {
        // The game plays offline on its local save. The delegate hears the failed start like
        // any other (its set-up and migration check run and fail at once without a server),
        // then the failed sign-in that a library which never started cannot report, which
        // ends the sign-in wait.
        MVUtils::ErrorLog(kInvalidGameIdText);
        // The delegate has to be registered before the two reports below, which reach it through
        // CirrantInternal::Delegate(). Both carry the same error with code -1.
        core->RegisterDelegate(del);
        core->TriggerOfflineMode(true);
        auto error = std::make_shared<CirrantError>(kInvalidGameIdText, -1);
        CirrantInternal::Delegate()->OnInitializing(false, error, nullptr);
        CirrantInternal::Delegate()->OnAuthorize(false, error, Cirrant::Player(), nullptr);
    } else {
        const CirrantPlatformType platform =
            MVUtils::isAmazon() ? CirrantPlatformType::Amazon : CirrantPlatformType::Android;
        core->Initialize(*gameId, del, RunMode(), platform);
    }
    // Runs after either branch, so an offline start sets the memory level too.
    SetDeviceMemory();
}

void KXJTCirrant::OnInitializeCirrant() {
    const std::shared_ptr<CirrantInternal>& core = CirrantInternal::instance();
    // Without a content address the text is empty, and the ad server and file repository below are
    // then given an empty base.
    const std::string content = core->CurrentContentURL().value_or(std::string());
    if (!KXSettings::IsLastRunVersion()) {
        // A new build ships new content: what earlier builds downloaded is stale.
        if (core->Versions()) core->Versions()->ClearAllContent();
        // Init runs before the bundle version, manifest name and download limit are read below, so
        // those reads see what it sets.
        KXSettings::Init();
    }
    SetLibraryLanguage();
    if (const std::optional<Version>& version = KXSettings::LOCAL_BUNDLE_VERSION()) {
        // A negative build number is raised to 0: major 4, minor 70, build -1 is passed on as 4,
        // 70, 0.
        CirrantInternal::SetGameVersion(
            {version->Major(), version->Minor(), std::max(version->Build(), 0)});
    }
    Cirrant::SetAdServerURL(content);
    // Address and manifest name are joined without a separator, so any slash between them must
    // come from one of the two. A missing manifest name leaves the bare address.
    Cirrant::SetVersionedFileRepo(content + KXSettings::MANIFEST_FILE().value_or(std::string()),
                                  content, MVUtils::GetPersistentAssetsPath(), "manifest.json");
    if (const std::shared_ptr<CirrantVersions>& versions = core->Versions()) {
        versions->MaxActiveConnections = KXSettings::PATCHING_FILE_LIMIT();
        versions->SubContentCategories()->addObject(
            std::make_shared<CirrantValue>(CommonUtils::LevelName(CommonUtils::TextureLod())));
    }
    RegisterModules();
}

// The server calls name their module by its NAME, so the module must be registered here before a
// call can go out; for an unregistered name the library answers with its unknown-module failure.
void KXJTCirrant::RegisterModules() {
    const std::shared_ptr<CirrantInternal>& core = CirrantInternal::instance();
    core->RegisterModule(std::make_shared<KXJTAquireEventGiftModule>());
    core->RegisterModule(std::make_shared<KXJTSetEventValueModule>());
    core->RegisterModule(std::make_shared<KXJTMoveAccountModule>());
    core->RegisterModule(std::make_shared<KXJTFinalizeMigrationModule>());
    core->RegisterModule(std::make_shared<KXJTRetrieveDailyBonusCalendarModule>());
    core->RegisterModule(std::make_shared<KXJTRetrieveSessionFromUserModule>());
    core->RegisterModule(std::make_shared<KXJTAddCredentialsToUserModule>());
    core->RegisterModule(std::make_shared<KXJTAddCharacterFoodModule>());
    // The debug menu's reset must never reach the live server.
    if (!CirrantInternal::IsProductionMode())
        core->RegisterModule(std::make_shared<KXJTResetEventValueModule>());
    core->RegisterModule(std::make_shared<KXJTValidateRewardSignatureModule>());
}

void KXJTCirrant::FinalizeMigration(const std::string& playerID, int32_t type,
                                    std::shared_ptr<CirrantContext> context) {
    // Runs before sign-in, so no auth token is asked for.
    const std::string module = KXJTFinalizeMigrationModule::NAME;
    if (playerID.empty()) {
        CallbackFailedModule(std::make_shared<CirrantError>("Invalid Player ID", kInvalidId),
                             std::move(context), module);
        return;
    }
    // The raw type is compared by the order of the CirrantLoginType values: GameCenter and those
    // after it count as platform logins. Only such a login on an Amazon device gives "amazon"; a
    // platform login elsewhere still gives "device".
    const bool platformLogin = type >= static_cast<int32_t>(CirrantLoginType::GameCenter);
    const char* accountType = platformLogin && MVUtils::isAmazon() ? "amazon" : "device";
    auto data = std::make_shared<CirrantDictionary>();
    data->setValue(std::make_shared<CirrantValue>(playerID), "playerId");
    data->setValue(std::make_shared<CirrantValue>(accountType), "accountType");
    data->setValue(std::make_shared<CirrantValue>(platform::DeviceFacts::UniqueId()),
                   "croppedPlayerId");
    data->setValue(CirrantInternal::GenerateDeviceDataDictionary(), "deviceInfo");
    data->setValue(CirrantInternal::GenerateAppDataDictionary(), "appInfo");
    CirrantInternal::instance()->CallModule(module, data, std::move(context));
}

void KXJTCirrant::MigratePlayerToNewPlayer(const std::string& srcPlayerID, CirrantLoginType srcType,
                                           const std::string& targetPlayerID,
                                           CirrantLoginType targetType,
                                           std::shared_ptr<CirrantContext> context) {
    const std::string module = KXJTMoveAccountModule::NAME;
    // Authorized has already reported the signed-out failure when it returns false, so the method
    // just leaves. The context is moved only at its last use, after this check.
    if (!Authorized(context, module)) return;
    const std::shared_ptr<CirrantInternal>& core = CirrantInternal::instance();
    // One id is enough: with an empty target and the source "42" the request holds only "source",
    // whose entry maps the platform key to "42". Both empty fails with code -3.
    if (srcPlayerID.empty() && targetPlayerID.empty()) {
        CallbackFailedModule(std::make_shared<CirrantError>("Invalid User Id", kInvalidId),
                             std::move(context), module);
        return;
    }
    auto data = std::make_shared<CirrantDictionary>();
    if (!targetPlayerID.empty()) data->setValue(AccountEntry(targetPlayerID, targetType), "target");
    if (!srcPlayerID.empty()) data->setValue(AccountEntry(srcPlayerID, srcType), "source");
    core->CallModule(module, data, std::move(context));
}

void KXJTCirrant::RetrieveDailyBonuseCalendar(int32_t day, std::shared_ptr<CirrantContext> context,
                                              CirrantContextDelegate context_delegate) {
    const std::string module = KXJTRetrieveDailyBonusCalendarModule::NAME;
    if (!context) context = CacheContext("DailyBonus");
    // The responder is attached before the sign-in check because that check can already report a
    // failure. With the cache context, a signed-out call then clears the cached calendar and calls
    // context_delegate with "query" false.
    if (context_delegate) context->SetContextResponder(std::move(context_delegate));
    if (!Authorized(context, module)) return;
    const std::shared_ptr<CirrantInternal>& core = CirrantInternal::instance();
    auto data = std::make_shared<CirrantDictionary>();
    // Asking for another day is a test aid the live server must not see.
    if (day != -1 && !CirrantInternal::IsProductionMode())
        data->setValue(std::make_shared<CirrantValue>(day), "__day__");
    core->CallModule(module, data, std::move(context));
}

void KXJTCirrant::RetrieveUsersSession(std::shared_ptr<CirrantContext> context) {
    const std::string module = KXJTRetrieveSessionFromUserModule::NAME;
    if (!context) context = CacheContext("RetrieveUsersSession");
    if (!Authorized(context, module)) return;
    const std::shared_ptr<CirrantInternal>& core = CirrantInternal::instance();
    core->CallModule(module, std::make_shared<CirrantDictionary>(), std::move(context));
}

void KXJTCirrant::AddCredentialsToUsers(const std::shared_ptr<ObjectArray>& identifiers,
                                        std::shared_ptr<CirrantContext> context) {
    const std::string module = KXJTAddCredentialsToUserModule::NAME;
    if (!context) context = CacheContext("RetrieveUsersSession");
    if (!Authorized(context, module)) return;
    const std::shared_ptr<CirrantInternal>& core = CirrantInternal::instance();
    auto data = std::make_shared<CirrantDictionary>();
    // A null list leaves the request data empty and the call is still made.
    if (identifiers) data->setValue(identifiers, "identifiers");
    core->CallModule(module, data, std::move(context));
}

// The search runs on a lower-case copy, so "Event Is Not Active" gives 404, while the error keeps
// the text as it came. An empty text is still an error, with code -1; only a missing one gives
// null.
std::shared_ptr<CirrantError> KXJTCirrant::CheckForError(const std::optional<std::string>& text) {
    if (!text) return nullptr;
    std::string lower = *text;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool unknownEvent = lower.find("is not defined") != std::string::npos ||
                              lower.find("is not active") != std::string::npos;
    return std::make_shared<CirrantError>(*text, unknownEvent ? 404 : -1);
}

}  // namespace town
