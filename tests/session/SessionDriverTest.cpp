// The session driver: its start-up order, the engine callbacks with and without a session, the
// native side's messages, and the platform sign-in that replaces the session.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/accounts/CirrantPlatform.h"
#include "backend/accounts/CirrantPlatformType.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/MVUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/DeviceFacts.h"
#include "platform/services/EventAnalyticsService.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Folders.h"
#include "platform/services/HelpDesk.h"
#include "platform/services/ManualTimerScheduler.h"
#include "platform/services/PlayGamesEventListener.h"
#include "platform/services/PlayGamesSignIn.h"
#include "platform/services/Preferences.h"
#include "services/store/KXTransactionMonitor.h"
#include "services/sync/KXGamePersister.h"
#include "services/sync/KXSettings.h"
#include "session/AndroidBack.h"
#include "session/Session.h"
#include "session/SessionDriver.h"
#include "session/SessionState.h"
#include "session/SessionSync.h"
#include "support/BackendDelegateGuard.h"
#include "support/EngineFixture.h"
#include "support/FakeAmazonGameServices.h"
#include "support/StaticStateGuard.h"
#include "support/TempFolder.h"

namespace town::test {
namespace {

using platform::LogLevel;

// Runs a SessionDriver on a scene object and reaches it the way the engine does: by frames, posted
// messages, callbacks and sign-in results. MakeDriver only creates it; the session comes with the
// first frame, which StartedDriver runs before it clears the states and lines of start-up. Each
// new session reports its first state into entered_, so a rebuild shows there as one more entry.
// Sign-in, on Amazon's devices and on others, ends by replacing driver.session, and the static
// session_ref has to follow. A test that makes several drivers calls DropDriver in between.
class SessionDriverTest : public EngineFixture {
  protected:
    void SetUp() override {
        platform::Folders::Reset();
        platform::Folders::SetContentFolder(temp_.Join("content"));
        platform::Folders::SetPersistentDataPath(temp_.Join("data"));
        platform::FileSystem::CreateDirectory(temp_.Join("data"));
        // Reloaded after the folders point into the temporary folder, because the preferences are
        // kept as prefs.json in the data folder.
        platform::Preferences::Reload();
        platform::EventAnalyticsService::Reset();
        CirrantPlatform::Reset();
        UseDevice("Pixel 7");
        // The whole state is read, changed in three fields and put back, so the other settings
        // keep their values.
        KXSettings::State settings = KXSettings::SaveState();
        settings.helpDeskApiKey = "0123456789abcdef0123456789abcdef";
        settings.helpDeskDomain = "desk.test.invalid";
        settings.helpDeskAppId = "desk_app_42";
        KXSettings::RestoreState(settings);
        // The driver's debug lines reach the captured log.
        KXSettings::ConsoleLoggingEnabled = true;
    }
    void TearDown() override {
        // The driver goes first, while the engine's scene, the folders and the platform layer it
        // works with are still there.
        DropDriver();
        EngineFixture::TearDown();
        CirrantPlatform::Reset();
        platform::DeviceFacts::Reset();
        platform::EventAnalyticsService::Reset();
        platform::Preferences::Reload();
        platform::Folders::Reset();
    }

    // The driver's object and the sign-in listener object it made.
    void DropDriver() {
        // Destroyed at once, not at the end of a frame, so that a driver made right afterwards
        // starts in a scene without the old objects.
        if (object_) platform::SceneObject::DestroyImmediate(object_.get());
        object_ = nullptr;
        // The listener sits on an object of its own and doesn't go with the driver's, so it is
        // looked up by name.
        if (platform::SceneObjectPtr listener = scene().Find(SessionDriver::kSignInListenerName))
            platform::SceneObject::DestroyImmediate(listener.get());
    }
    static void UseDevice(const std::string& model) {
        platform::DeviceFacts::Overrides overrides;
        overrides.model = model;
        platform::DeviceFacts::SetOverrides(overrides);
    }
    // The driver on its scene object; it starts with the next frame.
    SessionDriver& MakeDriver() {
        object_ = platform::SceneObject::Create(SessionDriver::kObjectName);
        driver_ = object_->AddComponent<SessionDriver>();
        // The services and the state callback are set between creation and the first frame, since
        // the session is made in that frame and reports its state during it. A test that swaps
        // amazon_ has to do so before calling this.
        driver_->amazonGameServices = amazon_;
        driver_->onStateEntered = [this](const std::string& name) { entered_.push_back(name); };
        return *driver_;
    }
    SessionDriver& StartedDriver() {
        MakeDriver();
        RunFrames(1);
        entered_.clear();
        logs().ClearLines();
        return *driver_;
    }
    bool Logged(const std::string& text) const {
        return logs_.Contains(LogLevel::Info, text) || logs_.Contains(LogLevel::Warning, text);
    }
    // Whether any log line holds the text.
    bool InAnyLine(const std::string& text) const {
        // Looks through captured lines of every level and then the console log. Checks that a
        // secret is absent depend on covering both places.
        for (const auto& line : logs_.Lines())
            if (line.text.find(text) != std::string::npos) return true;
        return LogCapture::ConsoleLog().find(text) != std::string::npos;
    }

    // Members are destroyed from the last to the first, so driver_, which TearDown leaves set, is
    // released before the services, the guards and this folder.
    TempFolder temp_;
    StaticStateGuard guard_;
    BackendDelegateGuard library_;
    // The base class is complete before this member is initialised, so the reference binds to a
    // log that already exists.
    LogCapture& logs_ = logs();
    std::shared_ptr<FakeAmazonGameServices> amazon_ = std::make_shared<FakeAmazonGameServices>();
    platform::SceneObjectPtr object_;
    std::shared_ptr<SessionDriver> driver_;
    // The states each new session reported, in order.
    std::vector<std::string> entered_;
};

// Instance is set as soon as the component is added, but session_ref stays null until a session
// exists. Code that runs before the first frame can find a driver and still has to expect no
// session.
TEST_F(SessionDriverTest, TheDriverIsKnownFromItsCreationAndHasNoSessionUntilItsFirstFrame) {
    SessionDriver& driver = MakeDriver();
    EXPECT_EQ(SessionDriver::Instance, &driver);
    // A frame the engine has not run yet: the driver's own frame does nothing.
    driver.Update();
    EXPECT_EQ(driver.session, nullptr);
    EXPECT_EQ(SessionDriver::session_ref, nullptr);
    EXPECT_TRUE(entered_.empty());
    RunFrames(1);
    ASSERT_NE(driver.session, nullptr);
    EXPECT_EQ(SessionDriver::session_ref, driver.session.get());
    EXPECT_EQ(entered_, std::vector<std::string>{"Sunset"});
}

// Each session the driver makes starts in its first state and is the back button's session.
TEST_F(SessionDriverTest, EveryNewSessionStartsInTheFirstStateAndIsTheBackButtonsSession) {
    SessionDriver& driver = MakeDriver();
    // Has to be set before the first frame, which already enters this state.
    driver.firstState = "Stopping";
    RunFrames(1);
    // The first round looks at the session made by the first frame, the second at the one
    // LoginAndroid made, so entered_ holds one and then two names. The login at the end of the
    // second round makes a third session, which is the one dropped below.
    for (int rebuild = 0; rebuild < 2; ++rebuild) {
        SCOPED_TRACE(rebuild);
        EXPECT_EQ(entered_, std::vector<std::string>(rebuild + 1, "Stopping"));
        EXPECT_STREQ(driver.session->TheState()->ToString(), "Session+Stopping");
        EXPECT_EQ(AndroidBack::getInstance()->CurrentSession(), driver.session.get());
        EXPECT_EQ(SessionDriver::session_ref, driver.session.get());
        driver.LoginAndroid();
    }
    // The handler outlives the driver and forgets the session that goes with it.
    DropDriver();
    // DropDriver destroys the scene object, but this pointer still shares ownership of the
    // component. It is let go as well before checking that both references to the session are
    // cleared.
    driver_.reset();
    EXPECT_EQ(AndroidBack::getInstance()->CurrentSession(), nullptr);
    EXPECT_EQ(SessionDriver::session_ref, nullptr);
}

TEST_F(SessionDriverTest, StartUpMakesTheSessionBeforeThePlatformLayerAndTheHelpDesk) {
    SessionDriver& driver = MakeDriver();
    // Set before start-up because the driver asks for the count once, during its first frame.
    driver.helpDesk->SetUnreadMessageCount(7);
    struct Seen {
        bool listenerObject = false;
        bool platformLayer = false;
        bool helpDesk = false;
    };
    // Filled from inside the state callback, at the moment the session reports its first state;
    // still being empty after the frame would mean that no session was made.
    std::optional<Seen> atSession;
    // Replaces the recorder MakeDriver installed, so entered_ stays empty in this test.
    driver.onStateEntered = [&](const std::string&) {
        platform::SceneObjectPtr listener = scene().Find(SessionDriver::kSignInListenerName);
        atSession = Seen{listener && listener->GetComponent<platform::PlayGamesEventListener>(),
                         CirrantPlatform::sInstance != nullptr, driver.helpDesk->IsInstalled()};
    };
    RunFrames(1);
    ASSERT_TRUE(atSession);
    EXPECT_TRUE(atSession->listenerObject) << "the sign-in listener comes before the session";
    EXPECT_FALSE(atSession->platformLayer) << "the platform layer comes after the session";
    EXPECT_FALSE(atSession->helpDesk) << "the help desk comes after the session";

    EXPECT_EQ(CirrantPlatform::Platform(), CirrantPlatformType::Android);
    platform::HelpDesk::Installation desk = driver.helpDesk->TheInstallation();
    EXPECT_EQ(desk.apiKey, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(desk.domain, "desk.test.invalid");
    EXPECT_EQ(desk.appId, "desk_app_42");
    const std::map<std::string, std::string> config = {
        {"callbackObjectName", "SessionDriver"},
        {"enableInAppNotification", "yes"},
        {"enableDialogUIForTablets", "no"},
        {"presentFullScreenOniPad", "no"},
    };
    EXPECT_EQ(desk.config, config);
    EXPECT_EQ(driver.helpDesk->UnreadCountRequests(), 1);
    // The count comes back as a message to the driver's object on the next frame.
    EXPECT_EQ(driver.helpDeskUnreadCount, 0);
    RunFrames(1);
    EXPECT_EQ(driver.helpDeskUnreadCount, 7);
    // The three values went into the help desk installation while console logging was on, and none
    // of them may turn up in a log line.
    for (const char* secret :
         {"0123456789abcdef0123456789abcdef", "desk.test.invalid", "desk_app_42"}) {
        SCOPED_TRACE(secret);
        EXPECT_FALSE(InAnyLine(secret));
    }
}

TEST_F(SessionDriverTest, AnAmazonDeviceStartsThePlatformLayerForAmazon) {
    // The platform is chosen from the device model during start-up, so the model is changed before
    // the driver's first frame. The model SetUp gives leads to Android instead.
    UseDevice("Amazon KFTRWI");
    MakeDriver();
    RunFrames(1);
    EXPECT_EQ(CirrantPlatform::Platform(), CirrantPlatformType::Amazon);
}

// What the engine's callbacks log and do, before start-up and with a session.
TEST_F(SessionDriverTest, EngineCallbacksLogForwardAndFlushThePreferences) {
    struct Case {
        const char* name;
        bool started;
        std::function<void(SessionDriver&)> call;
        std::vector<std::string> lines;
        bool flushes;
        bool stopsEvents;
    };
    const std::vector<Case> cases = {
        {"pause before start-up",
         false,
         [](SessionDriver& d) { d.OnApplicationPause(true); },
         {"Application pausing True"},
         true,
         false},
        {"resume before start-up",
         false,
         [](SessionDriver& d) { d.OnApplicationPause(false); },
         {"Application pausing False"},
         true,
         false},
        {"quit before start-up",
         false,
         [](SessionDriver& d) { d.OnApplicationQuit(); },
         {"Application quitting..."},
         true,
         true},
        {"focus before start-up",
         false,
         [](SessionDriver& d) { d.OnApplicationFocus(false); },
         {},
         false,
         false},
        {"message before start-up",
         false,
         [](SessionDriver& d) { d.onExternalMessage(R"({"requestId":"x","data":{}})"); },
         {},
         false,
         false},
        {"pause",
         true,
         [](SessionDriver& d) { d.OnApplicationPause(true); },
         {"Application pausing True", "SessionState=Session+Sunset"},
         true,
         false},
        {"quit",
         true,
         [](SessionDriver& d) { d.OnApplicationQuit(); },
         {"Application quitting...", "SessionState=Session+Sunset"},
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DropDriver();
        platform::EventAnalyticsService::Reset();
        // Removed before the call so that a file found afterwards can stand for a flush. A driver
        // that has not started has run no frame, and its cases then show that flushing needs no
        // session.
        platform::FileSystem::DeleteFile(temp_.Join("data/prefs.json"));
        SessionDriver& driver = c.started ? StartedDriver() : MakeDriver();
        logs_.ClearLines();
        // Gives the preferences something to write. The focus and message cases expect no file, so
        // setting a value alone must not write one.
        platform::Preferences::SetInt("probe", 1);
        c.call(driver);
        // The full list is compared: with a session, pausing and quitting add a second line naming
        // the state, and without one that line has to be missing.
        EXPECT_EQ(logs_.Texts(LogLevel::Info), c.lines);
        EXPECT_EQ(platform::FileSystem::FileExists(temp_.Join("data/prefs.json")), c.flushes);
        // Only the two quit cases expect the event service to be stopped; a pause leaves it
        // running because the app may come back.
        EXPECT_EQ(platform::EventAnalyticsService::Stopped(), c.stopsEvents);
        // The callback must neither create a session before start-up nor drop the one that is
        // there.
        EXPECT_EQ(driver.session != nullptr, c.started);
    }
}

// The native side's messages by method name, as the engine delivers them at the next frame.
TEST_F(SessionDriverTest, NativeMessagesReachTheirHandlers) {
    struct Case {
        const char* method;
        const char* argument;
        int32_t unreadCount;
        std::vector<std::string> infoLines;
        std::vector<std::string> warnings;
    };
    // The count is taken only when the whole text is a number that fits 32 signed bits. "-3"
    // passes, while "12abc" and "2147483648", one above the largest value, give 0 like an empty
    // text.
    const std::vector<Case> cases = {
        {"didReceiveUnreadMessagesCount", "12", 12, {}, {}},
        {"didReceiveUnreadMessagesCount", "-3", -3, {}, {}},
        {"didReceiveUnreadMessagesCount", "abc", 0, {}, {}},
        {"didReceiveUnreadMessagesCount", "12abc", 0, {}, {}},
        {"didReceiveUnreadMessagesCount", "", 0, {}, {}},
        {"didReceiveUnreadMessagesCount", "2147483648", 0, {}, {}},
        {"OnMemoryWarning", "low", 5, {}, {"OnMemoryWarning: Recieved from: low"}},
        {"OnConversationSessionBegan", "", 5, {"HelpDesk: conversation session began"}, {}},
        {"OnConversationSessionEnded", "", 5, {"HelpDesk: conversation session ended"}, {}},
        {"OnNewConversationStarted", "", 5, {"HelpDesk: new conversation started"}, {}},
        {"OnConversationEnded", "", 5, {"HelpDesk: conversation ended"}, {}},
    };
    SessionDriver& driver = StartedDriver();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.argument);
        // Starting from 5 separates the outcomes: a rejected count sets 0, and a message that has
        // nothing to do with the count leaves 5.
        driver.helpDeskUnreadCount = 5;
        logs_.ClearLines();
        // Posting only queues the message; the handler runs in the frame that follows.
        engine().PostMessage(SessionDriver::kObjectName, c.method, c.argument);
        RunFrames(1);
        EXPECT_EQ(driver.helpDeskUnreadCount, c.unreadCount);
        EXPECT_EQ(logs_.Texts(LogLevel::Info), c.infoLines);
        EXPECT_EQ(logs_.Texts(LogLevel::Warning), c.warnings);
    }
}

TEST_F(SessionDriverTest, AnExternalMessageReachesTheSessionsHandlers) {
    SessionDriver& driver = StartedDriver();
    std::vector<std::string> heard;
    // The request id selects the callback, which receives just the inner data: {"n":1} without the
    // id around it. Writing it back as JSON lets the dictionary be compared as text.
    driver.session->RegisterExternalCallback("ping", [&heard](const DictPtr& data, const Value&) {
        heard.push_back(Json::Write(Value(data)));
    });
    engine().PostMessage(SessionDriver::kObjectName, "onExternalMessage",
                         R"({"requestId":"ping","data":{"n":1}})");
    RunFrames(1);
    EXPECT_EQ(heard, std::vector<std::string>{R"({"n":1})"});
}

// On any device but Amazon's, the sign-in fails itself at once: a new session, and the sign-in
// results that come later find no listener.
TEST_F(SessionDriverTest, LoginOffAmazonReplacesTheSessionAtOnceAndIgnoresLaterResults) {
    SessionDriver& driver = StartedDriver();
    driver.LoginAndroid();
    // StartedDriver cleared the entry of start-up, so this single name belongs to the session the
    // login made, without another frame being run.
    EXPECT_EQ(entered_, std::vector<std::string>{"Sunset"});
    EXPECT_TRUE(Logged("authenticationFailedEvent: NOT VALUE"));
    EXPECT_EQ(SessionDriver::session_ref, driver.session.get());
    EXPECT_FALSE(driver.playGames->HasAuthenticationListeners());
    // Two late results arrive by different routes, a success through the listener object and a
    // failure reported directly. Either would add an entry to entered_ if it were heard, and the
    // success would also ask for the player's data.
    engine().PostMessage(SessionDriver::kSignInListenerName,
                         std::string(platform::PlayGamesEventListener::kSucceededMethod), "tok");
    RunFrames(1);
    driver.playGames->ReportAuthenticationFailed("later");
    EXPECT_EQ(entered_, std::vector<std::string>{"Sunset"});
    EXPECT_EQ(driver.playGames->LocalPlayerInfoRequests(), 0);
}

// The sign-in results while the driver listens: every one but "Unknown error" drops the
// listeners and rebuilds the session; a success asks for the player and never logs its text.
TEST_F(SessionDriverTest, SignInResultsRebuildTheSessionExceptAnUnknownError) {
    struct Case {
        const char* name;
        std::function<void(platform::PlayGamesSignIn&)> report;
        std::string line;
        bool rebuilt;
        int32_t playerInfoRequests;
    };
    // The exception is matched exactly, case included: "Unknown error" keeps the listeners and the
    // session, while "unknown error" rebuilds. For a success just the length is logged, 17 for the
    // 17 characters of the token.
    const std::vector<Case> cases = {
        {"unknown error", [](auto& p) { p.ReportAuthenticationFailed("Unknown error"); },
         "authenticationFailedEvent: Unknown error", false, 0},
        {"other case", [](auto& p) { p.ReportAuthenticationFailed("unknown error"); },
         "authenticationFailedEvent: unknown error", true, 0},
        {"cancelled", [](auto& p) { p.ReportAuthenticationFailed("cancelled"); },
         "authenticationFailedEvent: cancelled", true, 0},
        {"success", [](auto& p) { p.ReportAuthenticationSucceeded("secret-token-1234"); },
         "authenticationSucceededEvent11: length 17", true, 1},
        // The native side reports to the plug-in's listener object, delivered the next frame.
        {"failure from the native side",
         [this](auto&) {
             engine().PostMessage(SessionDriver::kSignInListenerName,
                                  std::string(platform::PlayGamesEventListener::kFailedMethod),
                                  "declined");
             RunFrames(1);
         },
         "authenticationFailedEvent: declined", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DropDriver();
        SessionDriver& driver = StartedDriver();
        // Attached by hand, because a login on this device drops its listeners before it returns
        // and would leave nothing to receive the reported result.
        driver.playGames->SetAuthenticationListeners(
            [&driver](const std::string& p) { driver.authenticationSucceededEvent(p); },
            [&driver](const std::string& e) { driver.authenticationFailedEvent(e); });
        Session* before = driver.session.get();
        c.report(*driver.playGames);
        ASSERT_FALSE(logs_.Texts(LogLevel::Info).empty());
        // Only the first line is compared: the handler writes its own before the new session,
        // which logs as well, is made.
        EXPECT_EQ(logs_.Texts(LogLevel::Info).front(), c.line);
        EXPECT_FALSE(InAnyLine("secret-token-1234"));
        // Listeners, state entries and session pointer have to agree: all three change on a
        // rebuild, and none of them on the unknown error.
        EXPECT_EQ(driver.playGames->HasAuthenticationListeners(), !c.rebuilt);
        EXPECT_EQ(entered_.size(), c.rebuilt ? 1u : 0u);
        EXPECT_EQ(driver.session.get() == before, !c.rebuilt);
        EXPECT_EQ(SessionDriver::session_ref, driver.session.get());
        EXPECT_EQ(driver.playGames->LocalPlayerInfoRequests(), c.playerInfoRequests);
    }
}

// On an Amazon device the sign-in waits for the game services: every outcome ends with one new
// session and no listener left.
TEST_F(SessionDriverTest, AmazonSignInRebuildsTheSessionOnEveryOutcome) {
    struct Case {
        const char* name;
        std::optional<std::string> notReady;
        std::optional<std::string> profileError;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"not ready", "no services", std::nullopt, {"ServiceNotReadyHandler"}},
        {"profile",
         std::nullopt,
         std::nullopt,
         {"ServiceReadyHandler", "PlayerAliasReceived", "profile.playerId P1"}},
        {"profile failed",
         std::nullopt,
         "no profile",
         {"ServiceReadyHandler", "PlayerAliasFailed no profile"}},
    };
    // Set once ahead of the loop; it stays in force for the driver of each case.
    UseDevice("Amazon KFTRWI");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DropDriver();
        // A new fake for each case, made before StartedDriver because MakeDriver hands amazon_ to
        // the driver. An error that is set selects the outcome, and with neither set the profile
        // arrives.
        amazon_ = std::make_shared<FakeAmazonGameServices>();
        amazon_->notReadyError = c.notReady;
        amazon_->profileError = c.profileError;
        SessionDriver& driver = StartedDriver();
        driver.LoginAndroid();
        EXPECT_TRUE(entered_.empty()) << "nothing happens before the services answer";
        EXPECT_FALSE(driver.playGames->HasAuthenticationListeners());
        // This call makes the fake answer. Up to here the login has only registered its handlers,
        // so the old session is still in place.
        amazon_->Initialize(false, true, false);
        // The handlers' lines come first; the new session's own follow.
        std::vector<std::string> lines = logs_.Texts(LogLevel::Info);
        // Cut to the expected number so that the new session's lines don't count. The minimum
        // keeps resize from padding a list that is too short with empty strings.
        lines.resize(std::min(lines.size(), c.lines.size()));
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(entered_, std::vector<std::string>{"Sunset"});
        EXPECT_FALSE(amazon_->HasListeners());
    }
}

// A replaced session stops its save timer and purchase monitor before it goes: a later tick
// reaches nobody.
// A frame that fails goes back to the engine, which reports it and runs the driver again.
TEST_F(SessionDriverTest, AFailedFrameIsReportedAndTheNextFrameRunsTheSessionAgain) {
    SessionDriver& driver = StartedDriver();
    // The action runs inside the driver's Update in the next frame, so the exception leaves
    // through it. The second action is queued after that failure and can run only if the driver is
    // still updated and still has its session.
    driver.session->AddAction([] { throw Exception("the frame failed"); });
    RunFrames(1);
    int ran = 0;
    driver.session->AddAction([&ran] { ++ran; });
    RunFrames(1);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(driver.enabled());
    EXPECT_TRUE(InAnyLine("Update threw: the frame failed"));
}

TEST_F(SessionDriverTest, AfterARebuildNoTimerTickReachesTheOldSession) {
    KXSettings::State settings = KXSettings::SaveState();
    // Changed before the driver starts, so the saver made below already finds these settings.
    settings.saveInterval = 30;
    settings.bypassPatching = false;
    KXSettings::RestoreState(settings);
    // Time moves only when the test calls Advance, so no tick can fire by chance during the
    // rebuild.
    auto scheduler = std::make_shared<platform::ManualTimerScheduler>();
    SessionDriver& driver = StartedDriver();
    // The saver and the monitor reach the session through a raw pointer, so one that kept running
    // would call into a destroyed session. Holding them here as well keeps both objects alive
    // after that session is gone, so they can still be asked whether they run.
    std::shared_ptr<KXGamePersister> saver = std::make_shared<KXGamePersister>(
        std::make_unique<SessionSync>(driver.session.get()), scheduler);
    driver.session->gameSaver = saver;
    saver->Start();
    std::shared_ptr<KXTransactionMonitor> monitor = std::make_shared<KXTransactionMonitor>(
        std::make_unique<SessionSync>(driver.session.get()), scheduler);
    driver.session->transactionMonitor = monitor;
    monitor->Start();
    // Both timers have to be armed first, or the count of 0 after the login would prove nothing.
    ASSERT_EQ(scheduler->ArmedCount(), 2u);
    driver.LoginAndroid();
    EXPECT_FALSE(saver->IsRunning());
    EXPECT_FALSE(monitor->IsRunning());
    EXPECT_EQ(scheduler->ArmedCount(), 0u);
    // Moves time on after the rebuild: with no timer armed nothing fires, and the new session
    // stays untouched.
    scheduler->Advance(60000);
    EXPECT_FALSE(driver.session->IsPatchingInProgress());
}

}  // namespace
}  // namespace town::test
