/*
 * Ties the session's life to the engine and the platform services. Start sets the services up and
 * makes the first session; from then on Update runs it each frame, and pause, focus, quit and
 * native messages are forwarded to it. LoginAndroid attaches listeners whose answers lead to
 * RebuildSession, which swaps the session and points session_ref and the back button at the new
 * one. The answering handlers detach their listeners before rebuilding, so a repeated answer does
 * not replace the session again.
 */
#include "session/SessionDriver.h"

#include <charconv>
#include <map>
#include <utility>

#include "backend/accounts/CirrantPlatform.h"
#include "backend/accounts/CirrantPlatformType.h"
#include "backend/accounts/CirrantTime.h"
#include "backend/core/Cirrant.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/services/CirrantAnalytics.h"
#include "foundation/MVUtils.h"
#include "gui/toolkit/localization/Language.h"
#include "gui/toolkit/localization/LanguageCode.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/AmazonGameServices.h"
#include "platform/services/EventAnalyticsService.h"
#include "platform/services/HelpDesk.h"
#include "platform/services/PhonePlugin.h"
#include "platform/services/PlayGamesEventListener.h"
#include "platform/services/PlayGamesSignIn.h"
#include "platform/services/Preferences.h"
#include "services/analytics/DeltaDNAInit.h"
#include "services/analytics/KXJTAdjust.h"
#include "services/analytics/OmnitureInit.h"
#include "services/store/AmazonIAPEventListener.h"
#include "services/store/UpsightInit.h"
#include "session/AndroidBack.h"
#include "session/Session.h"
#include "session/SessionState.h"

namespace town {

namespace {

const char* FlagText(bool flag) { return flag ? "True" : "False"; }

}  // namespace

SessionDriver::SessionDriver()
    : amazonGameServices(platform::AmazonGameServices::Unavailable()),
      playGames(std::make_shared<platform::PlayGamesSignIn>()),
      helpDesk(std::make_shared<platform::HelpDesk>()) {
    // Set during construction, so code that runs before Start can already find the driver.
    Instance = this;
    // A failed frame reaches the engine, which reports it; the next frame runs the session again.
    KeepRunningAfterFault(true);
}

SessionDriver::~SessionDriver() {
    // The services outlive the driver; their listeners point at it.
    UnsubscribeServiceHandlers();
    UnsubscribeProfileHandlers();
    UnsubscribeSignInHandlers();
    // Members outlive the destructor's body, so the session still exists for these comparisons. A
    // global is cleared only while it is still this driver's: if a second driver was made
    // meanwhile, Instance points at that one and stays.
    if (session && session_ref == session.get()) session_ref = nullptr;
    // The back button's handler lives on; it must not keep the session that goes with the driver.
    AndroidBack* back = AndroidBack::CurrentInstance();
    if (session && back && back->CurrentSession() == session.get()) back->addSession(nullptr);
    if (Instance == this) Instance = nullptr;
}

void SessionDriver::Start() {
    // Comes first because later steps ask MVUtils for the platform and the assets path.
    MVUtils::Init();
    MVUtils::RefreshSAFiles();
    // The listener receives playGames as it is now, so a replacement has to be in place before
    // Start.
    platform::SceneObject::Create(kSignInListenerName)
        ->AddComponent<platform::PlayGamesEventListener>(playGames);
    // The outside analytics services' components, on objects of their own as a start scene
    // would carry them.
    platform::SceneObject::Create("DeltaDNA")->AddComponent<DeltaDNAInit>();
    platform::SceneObject::Create("Adjust")->AddComponent<KXJTAdjust>();
    platform::SceneObject::Create("Omniture")->AddComponent<OmnitureInit>();
    platform::SceneObject::Create("Upsight")->AddComponent<UpsightInit>();
    // Asked once, so the store listener and the account platform below agree on the device.
    const bool amazon = MVUtils::isAmazon();
    if (amazon) {
        AmazonIAPEventListener::getInstance();
        platform::PhonePlugin::CallStatic(AmazonIAPEventListener::kPluginClass, "createInstance");
    }
    // The first session is built before the Cirrant calls below, so its constructor can't count on
    // them having run.
    RebuildSession();
    CirrantPlatform::Init(amazon ? CirrantPlatformType::Amazon : CirrantPlatformType::Android);
    CirrantTime::Load();
    Cirrant::SaveAnonymousStat("anonymous_start", CirrantAnalytics::StampDeviceMetadata());
    // A language that is already set is kept; SessionStartup::InitLanguage makes the same check.
    if (Language::CurrentLanguage() == LanguageCode::N)
        Language::Init(MVUtils::GetPersistentAssetsPath());
    // The help desk sends its messages to the object named here, and ReceiveMessage dispatches
    // them. The unread count requested below comes back that way too.
    helpDesk->Install(KXSettings::HelpDeskApiKey(), KXSettings::HelpDeskDomain(),
                      KXSettings::HelpDeskAppId(),
                      {
                          {platform::HelpDesk::kCallbackObjectKey, kObjectName},
                          {"enableInAppNotification", "yes"},
                          {"enableDialogUIForTablets", "no"},
                          {"presentFullScreenOniPad", "no"},
                      });
    helpDesk->RequestUnreadMessageCount();
}

void SessionDriver::Update() {
    if (!session) return;
    // Queued changes go first, so OnUpdate runs in the state they lead to, not in the one being
    // left.
    session->ProcessStateChanges();
    session->OnUpdate();
}

void SessionDriver::OnApplicationPause(bool paused) {
    MVUtils::DebugLog(std::string("Application pausing ") + FlagText(paused));
    if (session) {
        MVUtils::DebugLog(std::string("SessionState=") + session->TheState()->ToString());
        session->OnPause(paused);
    }
    // Saved on pausing and on resuming, with or without a session: a mobile system may end a
    // paused process without any quit callback.
    platform::Preferences::Save();
}

void SessionDriver::OnApplicationFocus(bool bFocus) {
    if (session) session->OnAppFocus(bFocus);
}

void SessionDriver::OnApplicationQuit() {
    MVUtils::DebugLog("Application quitting...");
    if (session) {
        MVUtils::DebugLog(std::string("SessionState=") + session->TheState()->ToString());
        // The session quits while the analytics service still runs, and the preferences are saved
        // last so that values written during both steps are included.
        session->OnAppQuit();
    }
    platform::EventAnalyticsService::Stop();
    platform::Preferences::Save();
}

// A new message needs a handler of this signature and a table entry. The table is static and its
// keys are views, so the names must live as long as the process.
bool SessionDriver::ReceiveMessage(std::string_view method, const std::any& argument) {
    using Handler = void (SessionDriver::*)(const std::string&);
    // clang-format off
    static const std::map<std::string_view, Handler> kHandlers = {
        {platform::Engine::kOnMemoryWarning, &SessionDriver::OnMemoryWarning},
        {platform::Engine::kOnExternalMessage, &SessionDriver::onExternalMessage},
        {platform::HelpDesk::kUnreadCountMethod, &SessionDriver::didReceiveUnreadMessagesCount},
        {platform::HelpDesk::kConversationSessionBeganMethod, &SessionDriver::OnConversationSessionBegan},
        {platform::HelpDesk::kConversationSessionEndedMethod, &SessionDriver::OnConversationSessionEnded},
        {platform::HelpDesk::kNewConversationStartedMethod, &SessionDriver::OnNewConversationStarted},
        {platform::HelpDesk::kConversationEndedMethod, &SessionDriver::OnConversationEnded},
    };
    // clang-format on
    auto found = kHandlers.find(method);
    // any_cast matches the exact type: a std::string passes, while a const char* gives null and is
    // refused just like an unknown method name.
    const std::string* text = std::any_cast<std::string>(&argument);
    if (found == kHandlers.end() || !text) return false;
    (this->*found->second)(*text);
    return true;
}

// Only logs; nothing is released here.
void SessionDriver::OnMemoryWarning(const std::string& msg) {
    MVUtils::WarningLog("OnMemoryWarning: Recieved from: " + msg);
}

void SessionDriver::onExternalMessage(const std::string& msg) {
    if (session) session->onExternalMessage(msg);
}

void SessionDriver::didReceiveUnreadMessagesCount(const std::string& count) {
    int32_t value = 0;
    auto [end, ec] = std::from_chars(count.data(), count.data() + count.size(), value);
    // The whole text must be the number: "12" gives 12, "12x" stops before its end and gives 0,
    // and so do an empty text and "99999999999", which overflows 32 bits.
    helpDeskUnreadCount = ec == std::errc() && end == count.data() + count.size() ? value : 0;
}

void SessionDriver::OnConversationSessionBegan(const std::string&) {
    MVUtils::DebugLog("HelpDesk: conversation session began");
}

void SessionDriver::OnConversationSessionEnded(const std::string&) {
    MVUtils::DebugLog("HelpDesk: conversation session ended");
}

void SessionDriver::OnNewConversationStarted(const std::string&) {
    MVUtils::DebugLog("HelpDesk: new conversation started");
}

void SessionDriver::OnConversationEnded(const std::string&) {
    MVUtils::DebugLog("HelpDesk: conversation ended");
}

void SessionDriver::LoginAndroid() {
    if (MVUtils::isAmazon()) {
        // Nothing is rebuilt yet: readiness leads on to the profile request, and the session is
        // replaced when that answers. A service that is not ready rebuilds at once.
        amazonGameServices->SetServiceListeners(
            [this] { ServiceReadyHandler(); },
            [this](const std::string& error) { ServiceNotReadyHandler(error); });
        return;
    }
    playGames->SetAuthenticationListeners(
        [this](const std::string& param) { authenticationSucceededEvent(param); },
        [this](const std::string& error) { authenticationFailedEvent(error); });
    // Any text other than kUnknownSignInError gets past the filter, so this call detaches the
    // listeners just set and replaces the session before returning. A Session pointer taken
    // earlier is invalid afterwards.
    authenticationFailedEvent("NOT VALUE");
}

void SessionDriver::ServiceReadyHandler() {
    MVUtils::DebugLog("ServiceReadyHandler");
    UnsubscribeServiceHandlers();
    // Attached before the request, so that even an immediate answer is heard.
    amazonGameServices->SetProfileListeners(
        [this](const std::string& playerId, const std::string& alias) {
            PlayerAliasReceived(playerId, alias);
        },
        [this](const std::string& errorMessage) { PlayerAliasFailed(errorMessage); });
    amazonGameServices->RequestLocalPlayerProfile();
}

void SessionDriver::ServiceNotReadyHandler(const std::string&) {
    MVUtils::DebugLog("ServiceNotReadyHandler");
    UnsubscribeServiceHandlers();
    RebuildSession();
}

// Success and failure end alike: the id is only logged, the alias is ignored, and a new session
// starts in firstState.
void SessionDriver::PlayerAliasReceived(const std::string& playerId, const std::string&) {
    MVUtils::DebugLog("PlayerAliasReceived");
    MVUtils::DebugLog("profile.playerId " + playerId);
    UnsubscribeProfileHandlers();
    RebuildSession();
}

void SessionDriver::PlayerAliasFailed(const std::string& errorMessage) {
    MVUtils::DebugLog("PlayerAliasFailed " + errorMessage);
    UnsubscribeProfileHandlers();
    RebuildSession();
}

void SessionDriver::authenticationSucceededEvent(const std::string& param) {
    // The length only: the parameter may carry the platform's sign-in token.
    MVUtils::DebugLog("authenticationSucceededEvent11: length " + std::to_string(param.size()));
    playGames->LocalPlayerInfo();
    UnsubscribeSignInHandlers();
    RebuildSession();
}

void SessionDriver::authenticationFailedEvent(const std::string& error) {
    MVUtils::DebugLog("authenticationFailedEvent: " + error);
    // Returns before detaching, so the listeners stay for the answer still to come.
    if (error == kUnknownSignInError) return;
    UnsubscribeSignInHandlers();
    RebuildSession();
}

void SessionDriver::RebuildSession() {
    // The new session is complete before the old one goes, so both exist for a moment, and during
    // the constructor session_ref still names the old one.
    auto made = std::make_unique<Session>(1, firstState);
    made->onStateEntered = onStateEntered;
    // The callback was attached after construction, so the first state is reported by hand.
    if (onStateEntered) onStateEntered(firstState);
    // The replaced session stops its timers and native handlers as it goes; its screens stay.
    session = std::move(made);
    // The assignment above destroyed the previous session, so both outside pointers must move to
    // the new one right away.
    session_ref = session.get();
    AndroidBack::getInstance()->addSession(session.get());
}

// The service pointers are public and replaceable, hence the null checks in these three helpers.
void SessionDriver::UnsubscribeServiceHandlers() {
    if (amazonGameServices) amazonGameServices->SetServiceListeners(nullptr, nullptr);
}

void SessionDriver::UnsubscribeProfileHandlers() {
    if (amazonGameServices) amazonGameServices->SetProfileListeners(nullptr, nullptr);
}

void SessionDriver::UnsubscribeSignInHandlers() {
    if (playGames) playGames->SetAuthenticationListeners(nullptr, nullptr);
}

}  // namespace town
