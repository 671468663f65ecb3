/*
 * Carries the start-up sign-in through a chain of backend callbacks. OnInitializing starts a
 * login-id lookup, whose answer goes out again as a finalizeMigration call; the reply may copy
 * local save data and then loads the current player. A successful OnAuthorize may copy data kept
 * under the device or platform id, then asks for the campaigns, and that reply clears
 * CirrantAuthorizing. Conflicts and server events arrive apart from this chain: a conflict keeps
 * its resolver for the later choice, an event goes to the session.
 */
#include "services/sync/KXAuth.h"

#include "backend/accounts/CirrantPlatform.h"
#include "backend/accounts/CirrantPlayer.h"
#include "backend/accounts/CirrantPlayerResolver.h"
#include "backend/calls/CirrantCallText.h"
#include "backend/core/Cirrant.h"
#include "backend/core/CirrantDebug.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantArray.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantError.h"
#include "backend/data/CirrantValue.h"
#include "backend/services/CirrantEvent.h"
#include "backend/services/CirrantVersions.h"
#include "foundation/MVUtils.h"
#include "foundation/ServiceRegistry.h"
#include "gamestate/Player.h"
#include "platform/services/LogSink.h"
#include "services/sync/KXJTCirrant.h"
#include "services/sync/SessionSyncService.h"

namespace town {

namespace {

using Log = CirrantDebug::LogType;

constexpr const char* kFinalizeMigration = "finalizeMigration";

// Gives an empty string for null data and for a value without text, so callers need only test for
// empty.
std::string TextOf(const std::shared_ptr<CirrantDictionary>& data, const char* key) {
    return data ? CirrantValue::ToText(data->cirrantValue(key)).value_or(std::string())
                : std::string();
}

}  // namespace

KXAuth::KXAuth(CirrantPlatformType /*platform*/) {}

void KXAuth::OnInitializing(bool success, const ErrorPtr& error, const DictionaryPtr& /*data*/) {
    if (!success)
        CirrantDebug::Log(
            "Failed to initialize cirrant: " + CirrantError::ToText(error).value_or(""),
            Log::Error);
    // A failed start is logged and no more, so the login-id lookup runs in that case too.
    KXJTCirrant::OnInitializeCirrant();
    FindAndMigrateLoginID();
}

void KXAuth::FindAndMigrateLoginID() {
    auto context = std::make_shared<CirrantContext>();
    context->SetContextResponder([self = shared_from_this()](const ContextPtr& answered) {
        // OnFindLoginID drops this callback, and with it the captured pointer.
        const std::shared_ptr<KXAuth> keep = self;
        keep->OnFindLoginID(answered);
    });
    CirrantPlayerResolver::FindLoginID(context);
}

void KXAuth::OnFindLoginID(const ContextPtr& context) {
    if (!context) return;
    const std::string id = TextOf(context, "id");
    const int32_t type = CirrantValue::ToInt(context->cirrantValue("type"));
    // The same context now serves the next call. This object becomes its responder, and the
    // lookup's lambda is removed so that the finalizeMigration reply does not run OnFindLoginID
    // again. OnComponentFinished later reads "type" from the context it is given.
    context->SetResponder(shared_from_this());
    context->SetContextResponder({});
    campaigns.reset();
    KXJTCirrant::FinalizeMigration(id, type, context);
}

void KXAuth::OnComponentFinished(bool success, const std::string& module, const ErrorPtr& error,
                                 const DictionaryPtr& data, const ContextPtr& context) {
    std::string line = "KXAuth: OnComponentFinished: " + module;
    // Replies of the sign-in and credential modules carry tokens and passwords.
    if (data)
        line += "\n" + CirrantCallText::MaskedForLog(data->ToJsonString(),
                                                     {"authToken", "password", "token"});
    platform::LogSink::Warning(line);
    if (module != kFinalizeMigration) return;
    if (success && !error && data) {
        if (CirrantValue::ToBool(data->cirrantValue("found"))) {
            // Without a context the type is 0, so MigrateLocalData uses the device id when
            // "qvrUserId" is empty.
            const int32_t type =
                context ? CirrantValue::ToInt(context->cirrantValue("type")) : int32_t{0};
            MigrateLocalData(TextOf(data, "qvrUserId"), TextOf(data, "tag"),
                             static_cast<CirrantLoginType>(type));
        }
    } else {
        CirrantInternal::instance()->TriggerOfflineMode(true);
    }
    // Runs whatever the result of the migration, and after it, so that copied data is in place
    // before the load.
    if (const std::shared_ptr<CirrantPlayer> player = Cirrant::Player())
        player->Load(std::string());
}

void KXAuth::MigrateLocalData(const std::string& qvrPlayerID, const std::string& cirrantUserID,
                              CirrantLoginType loginType) {
    // Both names come from the server or the device and name folders in the players' root: one
    // that is not a single folder there moves nothing. A refused old id would otherwise fall
    // back to another device's folder of the player map.
    if (cirrantUserID.empty() || !Player::FolderInRoot(cirrantUserID) ||
        Player::CheckCirrantPathExists(cirrantUserID))
        return;
    std::string oldID = qvrPlayerID;
    if (oldID.empty()) {
        // Types 0 and 1 use the device id, those from 2 up the platform user id, which may be
        // missing and then leaves oldID empty.
        oldID = static_cast<int32_t>(loginType) > 1
                    ? CirrantPlatform::PlatformUserID().value_or(std::string())
                    : CirrantPlatform::DeviceID();
    }
    if (!oldID.empty() && !Player::FolderInRoot(oldID)) return;
    if (const std::shared_ptr<CirrantVersions>& versions =
            CirrantInternal::instance()->Versions()) {
        versions->ClearAllContent();
        MVUtils::RefreshSAFiles();
    }
    CirrantDebug::Log("Migration ID: " + oldID + " : " + CirrantLoginTypeName(loginType));
    Player::MigratePlayerData(cirrantUserID, oldID);
}

void KXAuth::OnAuthorize(bool success, const ErrorPtr& error,
                         const std::shared_ptr<CirrantPlayer>& player,
                         const ContextPtr& /*context*/) {
    // An error counts as a failure even with success set. No campaign request follows on this
    // path, so the flag has to be cleared here.
    if (!success || error) {
        CirrantDebug::Log("Authorization Failed: " + CirrantError::ToText(error).value_or(""),
                          Log::Error);
        CirrantAuthorizing = false;
        return;
    }
    // The empty old id makes MigrateLocalData choose one from the login type. It returns early
    // once the user's folder exists, so a repeated sign-in copies nothing.
    if (player) MigrateLocalData(std::string(), player->UserTag(), player->LoginType());
    Cirrant::RetreiveUserProfile(nullptr);
    // CirrantAuthorizing stays set: the campaign reply ends the start-up sign-in.
    Cirrant::RequestCampaign(std::make_shared<CirrantContext>(shared_from_this()));
}

void KXAuth::OnRetrieveCampaign(bool /*success*/, const ErrorPtr& /*error*/, const ArrayPtr& cpns,
                                const ContextPtr& /*context*/) {
    // Cleared before the reply is looked at, so an empty or failed one ends the start-up sign-in
    // too.
    CirrantAuthorizing = false;
    if (!cpns || cpns->count() == 0) {
        campaigns.reset();
        return;
    }
    auto groups = std::make_shared<CirrantDictionary>();
    for (int32_t i = 0; i < cpns->count(); ++i) {
        auto campaign = std::dynamic_pointer_cast<CirrantDictionary>(cpns->objectAtIndex(i));
        if (!campaign) continue;
        // An entry with the description "spring" and no group is stored under "spring" with the
        // text "none"; addValue takes the value first, then the key.
        const std::string group = TextOf(campaign, "group");
        // addValue keeps the first group of a description seen twice.
        groups->addValue(std::make_shared<CirrantValue>(group.empty() ? "none" : group),
                         TextOf(campaign, "description"));
    }
    campaigns = groups;
}

void KXAuth::OnPlayerConflict(const std::shared_ptr<CirrantPlayerResolver>& resolver,
                              const PlayerDataPtr& platform_player,
                              const PlayerDataPtr& /*last_player*/,
                              const PlayerDataPtr& device_player, const ContextPtr& /*context*/) {
    // Stored before the sign-in, so AccountResolveRequired is already true for callbacks the
    // sign-in triggers. A null resolver clears the pending conflict.
    cirrantPlayerResolver = resolver;
    if (resolver)
        resolver->HandleLoginConflict(platform_player ? platform_player : device_player, nullptr);
}

void KXAuth::OnRecievedEvent(const std::shared_ptr<CirrantEvents>& /*manager*/,
                             const std::shared_ptr<CirrantEvent>& cirrantEv) {
    if (!cirrantEv) return;
    SessionSyncService* session = ServiceRegistry<SessionSyncService>::Installed();
    // An event is dropped without a log line when no session is installed or the session does not
    // take it.
    if (!session || !session->AddServerEvent(cirrantEv)) return;
    CirrantDebug::Log(cirrantEv->Name + ": Adding Event");
}

void KXAuth::ResetAuth() {
    campaigns.reset();
    // The library keeps the player signed in: its sign-out changes nothing.
    Cirrant::LogOut();
}

}  // namespace town
