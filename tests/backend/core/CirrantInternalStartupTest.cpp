// Start-up of the core: refusals, failures, the forced offline mode, the first handshake, the
// host's hooks, the cached reachability test and the offline refusal of marked calls.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/core/CirrantHost.h"
#include "backend/core/HandshakeFixture.h"
#include "backend/services/CirrantAdServer.h"
#include "backend/services/CirrantAddressKeeper.h"
#include "backend/services/CirrantAnalytics.h"
#include "backend/services/CirrantEvents.h"
#include "backend/services/CirrantVersions.h"
#include "backend/transport/ZCWebQueue.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "platform/services/Folders.h"
#include "support/TempFolder.h"

namespace town::test {

using peer::HandshakePeer;
using peer::LoopbackBackend;
namespace {

// A second delegate class: one delegate per class is registered.
class LateListener : public HandshakeListener {};

class CirrantInternalStartupTest : public HandshakeFixture {
  protected:
    CirrantInternalStartupTest() {
        core.RestoreStartState({});
        CirrantInternal::SetReachabilitySource([this] {
            ++reachabilityTests;
            return reachable;
        });
        Configure("\"SecureCommunication\":0");
    }

    ~CirrantInternalStartupTest() override {
        CirrantInternalProperties::SetResourceReader(nullptr);
        CirrantInternal::SetReachabilitySource(nullptr);
        core.RestoreStartState(savedStart_);
        core.RestoreModuleState(savedModules_);
        CirrantInternalProperties::CirrantDevelopmentURL = savedDevUrl_;
        CirrantInternalProperties::CirrantDevelopmentCDN = savedDevCdn_;
    }

    // The configuration resource: the development URL of the peer, no start-up sign-in, and
    // the given entries.
    void Configure(const std::string& entries, std::optional<std::string> url = std::nullopt) {
        const std::string text = "{\"CirrantDevURL\":\"" + url.value_or(backend.Url("/api")) +
                                 "\",\"CirrantDevCDN\":\"\",\"LoginOnInitialize\":0," + entries +
                                 "}";
        CirrantInternalProperties::SetResourceReader([text] {
            return std::optional<std::vector<uint8_t>>(
                std::vector<uint8_t>(text.begin(), text.end()));
        });
    }

    void Start(const std::shared_ptr<CirrantDelegate>& deleg = nullptr,
               const std::string& gameID = "G1") {
        core.Initialize(gameID, deleg ? deleg : listener, CirrantMode::Development,
                        CirrantPlatformType::Android);
    }

    int reachabilityTests = 0;
    bool reachable = true;
    CirrantInternal::StartState savedStart_ = core.SaveStartState();
    CirrantInternal::ModuleState savedModules_ = core.SaveModuleState();
    std::optional<std::string> savedDevUrl_ = CirrantInternalProperties::CirrantDevelopmentURL;
    std::optional<std::string> savedDevCdn_ = CirrantInternalProperties::CirrantDevelopmentCDN;
};

TEST_F(CirrantInternalStartupTest, TheCoresAccessorsAnswerFromItsState) {
    const std::optional<std::string> savedUrl = CirrantInternalProperties::CirrantTestingURL;
    const std::optional<std::string> savedCdn = CirrantInternalProperties::CirrantTestingCDN;
    Configure("\"SecureCommunication\":0,\"CirrantQAURL\":\"" + backend.Url("/qa") +
              "\",\"CirrantQACDN\":\"http://cdn.test/qa\"");
    EXPECT_EQ(core.CurrentServer(), CirrantInternal::WEB_SDK);
    core.Initialize("G1", listener, CirrantMode::Testing);
    ASSERT_EQ(listener->initializing.size(), 1u);
    EXPECT_TRUE(listener->initializing[0].first);
    const CirrantInternal::Version defaultVersion = CirrantInternal::GameVersion();

    struct Case {
        const char* name;
        std::function<void()> set;
        std::function<std::string()> answer;
        std::string expected;
    };
    auto player = [this](const char* userData) {
        return [this, userData] {
            core.UpdatePlayerData(std::make_shared<CirrantDictionary>(userData), true);
        };
    };
    auto authorized = [this] { return std::string(core.IsAuthorized() ? "yes" : "no"); };
    auto version = [] { return CirrantInternal::GameVersion().ToString(); };
    const Case cases[] = {
        {"IsAuthorized, no token", player("{}"), authorized, "no"},
        {"IsAuthorized, empty token", player("{\"authToken\":\"\"}"), authorized, "no"},
        {"IsAuthorized, a token", player("{\"authToken\":\"T\"}"), authorized, "yes"},
        {"CurrentServer", [] {}, [this] { return core.CurrentServer().value_or("(none)"); },
         backend.Url("/qa")},
        {"CurrentContentURL", [] {}, [this] { return core.CurrentContentURL().value_or("(none)"); },
         "http://cdn.test/qa"},
        {"GameVersion by default", [] {}, version, "0.0.0"},
        {"GameVersion once set",
         [] {
             CirrantInternal::SetGameVersion({1, 12, 3});
         },
         version, "1.12.3"},
        {"LoginType by default", [] {},
         [] { return std::to_string(static_cast<int>(CirrantInternal::LoginType())); }, "1"},
        {"the language", [] {}, [this] { return core.CirrantLanguage(); }, "en"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        EXPECT_EQ(c.answer(), c.expected);
    }
    CirrantInternal::SetGameVersion(defaultVersion);
    CirrantInternalProperties::CirrantTestingURL = savedUrl;
    CirrantInternalProperties::CirrantTestingCDN = savedCdn;
}

TEST_F(CirrantInternalStartupTest, RefusedStartsReportTheirTextAndStoreNothing) {
    Start(listener, "");
    Configure("\"SecureCommunication\":0", "");
    // "CirrantDevURL" holding empty text: no request address.
    core.Initialize("G1", listener, CirrantMode::Development, CirrantPlatformType::Android);
    EXPECT_FALSE(CirrantInternal::GameID());
    ASSERT_EQ(listener->initializing.size(), 2u);
    EXPECT_EQ(listener->initializing[0],
              std::make_pair(false, std::optional<std::string>("Invalid Game ID")));
    EXPECT_EQ(listener->initializing[1],
              std::make_pair(false, std::optional<std::string>("Invalid Web URL")));
    EXPECT_FALSE(Cirrant::IsInitialized());

    // Fixed, the next start succeeds; a third is refused but registers a delegate of a new
    // class, which hears the refusal.
    Configure("\"SecureCommunication\":0");
    Start();
    EXPECT_EQ(CirrantInternal::GameID(), "G1");
    EXPECT_EQ(CirrantInternal::WEB_SDK, backend.Url("/api"));
    // An empty content URL falls back to the request URL.
    EXPECT_EQ(CirrantInternal::WEB_CDN, backend.Url("/api"));
    auto late = std::make_shared<LateListener>();
    Start(late, "G2");
    EXPECT_EQ(CirrantInternal::GameID(), "G1");
    ASSERT_EQ(listener->initializing.size(), 4u);
    EXPECT_EQ(listener->initializing[2], std::make_pair(true, std::optional<std::string>()));
    EXPECT_EQ(listener->initializing[3].second, "Cirrant is Already Initialized");
    ASSERT_EQ(late->initializing.size(), 1u);
    EXPECT_EQ(late->initializing[0].second, "Cirrant is Already Initialized");
    EXPECT_TRUE(Cirrant::IsInitialized());
    EXPECT_TRUE(listener->offlineChanges.empty());
}

TEST_F(CirrantInternalStartupTest, AFailingStepEndsTheStartOfflineWithItsMessage) {
    CirrantInternalProperties::SetResourceReader(
        []() -> std::optional<std::vector<uint8_t>> { throw IOException("disk read fault"); });
    Start();
    ASSERT_EQ(listener->initializing.size(), 1u);
    EXPECT_FALSE(listener->initializing[0].first);
    EXPECT_EQ(listener->initializing[0].second, "Initialization Failed: disk read fault");
    EXPECT_TRUE(CirrantInternal::IsOffline());
    EXPECT_EQ(listener->offlineChanges, (std::vector<bool>{true}));
    EXPECT_FALSE(Cirrant::IsInitialized());
    // No handshake ran: an encrypting call is refused at once.
    EXPECT_TRUE(CallSecret("x"));
    ASSERT_EQ(listener->Calls().size(), 1u);
    EXPECT_FALSE(listener->Calls()[0].success);
    EXPECT_NE(listener->Calls()[0].error->find("Failed to generate connection request"),
              std::string::npos);
    EXPECT_TRUE(backend.Requests().empty());
}

TEST_F(CirrantInternalStartupTest, TheForcedOfflineModeStartsOfflineAndStaysSo) {
    HandshakePeer peer(backend, TestCerts::Shared().PeerSettings());
    Configure("\"SecureCommunication\":1,\"ForceOfflineModeUser\":1");
    Start();
    EXPECT_EQ(listener->initializing,
              (std::vector<std::pair<bool, std::optional<std::string>>>{{true, std::nullopt}}));
    EXPECT_TRUE(CirrantInternal::IsOffline());
    EXPECT_FALSE(CirrantInternal::IsOnline());
    core.TriggerOfflineMode(false);
    core.ClearOfflineMode();
    core.TriggerOfflineMode(true);
    EXPECT_TRUE(CirrantInternal::IsOffline());
    EXPECT_EQ(listener->offlineChanges, (std::vector<bool>{true}));
    // The handshake is skipped.
    EXPECT_TRUE(peer.Steps().empty());
    EXPECT_FALSE(core.IsHandshakeRunning());
}

TEST_F(CirrantInternalStartupTest, SecureStartUpEndsWithTheFirstHandshakeAndSendsTheStash) {
    HandshakePeer peer(backend, TestCerts::Shared().PeerSettings());
    peer.SetPlainReply("{\"data\":{\"answer\":\"42\"}}");
    // Without the address keeper's own request at start-up, which this peer does not answer.
    Configure("\"SecureCommunication\":1,\"AddressKeeper\":0");
    Start();
    EXPECT_FALSE(Cirrant::IsInitialized());
    EXPECT_TRUE(core.IsHandshakeRunning());
    EXPECT_TRUE(CallSecret("early"));
    EXPECT_EQ(core.StashedCallCount(), 1);
    ASSERT_TRUE(pump.RunUntil([&] { return listener->Calls().size() == 1; }, 2000, 30.0));
    EXPECT_EQ(peer.Steps(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(listener->initializing,
              (std::vector<std::pair<bool, std::optional<std::string>>>{{true, std::nullopt}}));
    EXPECT_TRUE(listener->Calls()[0].success);
    ASSERT_EQ(peer.PlainCalls().size(), 1u);
    EXPECT_EQ(peer.PlainCalls()[0].name, kSecret);
    EXPECT_TRUE(listener->offlineChanges.empty());
}

TEST_F(CirrantInternalStartupTest, TheHandshakeAndStatModulesAreNotFoundWhenOff) {
    // An empty table, as in a process that never started: only start-up registers modules.
    core.RestoreModuleState({});
    Configure("\"SecureCommunication\":0,\"Analytics\":0");
    Start();
    ASSERT_EQ(listener->initializing,
              (std::vector<std::pair<bool, std::optional<std::string>>>{{true, std::nullopt}}));
    // The handshake steps with "SecureCommunication" off; "saveStat" without analytics.
    for (const char* name : {"handshake_pt1", "saveStat"}) {
        SCOPED_TRACE(name);
        listener->finished.clear();
        auto context = std::make_shared<CirrantContext>();
        EXPECT_FALSE(core.CallModule(name, std::make_shared<CirrantDictionary>(), context));
        ASSERT_EQ(listener->finished.size(), 1u);
        EXPECT_FALSE(listener->finished[0].success);
        EXPECT_EQ(listener->finished[0].module, name);
        EXPECT_EQ(listener->finished[0].error, "No Module Found");
        EXPECT_EQ(listener->finished[0].data, nullptr);
        EXPECT_EQ(listener->finished[0].context, context);
    }
    EXPECT_TRUE(backend.Requests().empty());
}

TEST_F(CirrantInternalStartupTest, ReachabilityIsTestedAtMostOncePerFiveSeconds) {
    struct Case {
        const char* name;
        std::function<void()> between;
        int tests;
    };
    const Case cases[] = {
        {"within 5 s", [this] { state.Clock().Advance(5.0); }, 1},
        {"after 5 s", [this] { state.Clock().Advance(5.25); }, 2},
        {"after ClearOfflineMode", [this] { core.ClearOfflineMode(); }, 2},
        {"after a pause", [this] { core.Host()->OnApplicationPause(true); }, 2},
        {"after resuming", [this] { core.Host()->OnApplicationPause(false); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state.Clock().SetRealtime(100.0);
        CirrantInternal::S_CheckUpdateTimer = 0;
        reachabilityTests = 0;
        EXPECT_TRUE(CirrantInternal::IsOnline());
        c.between();
        EXPECT_TRUE(CirrantInternal::IsOnline());
        EXPECT_EQ(reachabilityTests, c.tests);
    }
    // Unreachable, and offline without asking.
    CirrantInternal::S_CheckUpdateTimer = 0;
    reachable = false;
    EXPECT_FALSE(CirrantInternal::IsOnline());
    reachable = true;
    core.TriggerOfflineMode(true);
    reachabilityTests = 0;
    CirrantInternal::S_CheckUpdateTimer = 0;
    EXPECT_FALSE(CirrantInternal::IsOnline());
    EXPECT_EQ(reachabilityTests, 0);
}

TEST_F(CirrantInternalStartupTest, OfflinePushCallRefusesOnlyMarkedCalls) {
    auto callback = std::make_shared<ZCWebQueue::ZCWebCallbackObject>(
        [](ZCWebQueue::ZCWebQueueState, auto&&, auto&&, auto&&) { return true; });
    auto callData = [&](bool marked) {
        auto data = std::make_shared<CirrantDictionary>();
        data->addValue(callback, "tcallback");
        if (marked) data->addValue(std::make_shared<CirrantValue>(true), "trIOff");
        return data;
    };
    struct Case {
        const char* name;
        bool offline;
        bool marked;
        bool queued;
    };
    CirrantInternal::WEB_SDK = backend.Url("/api");
    const Case cases[] = {{"offline, marked", true, true, false},
                          {"offline, unmarked", true, false, true},
                          {"online, marked", false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        core.ClearOfflineMode();
        if (c.offline) core.TriggerOfflineMode(true);
        EXPECT_EQ(core.PushCall(callData(c.marked)), c.queued);
        EXPECT_FALSE(core.PushCall(nullptr));
    }
    core.WebQueue()->ClearConnections();
}

TEST_F(CirrantInternalStartupTest, TheHostCarriesTheQueueAndTicksIt) {
    // Without an engine the host stands alone and its owner steps it.
    const auto& host = core.Host();
    EXPECT_EQ(host->sceneObject(), nullptr);
    EXPECT_EQ(host->WebQueue(), core.WebQueue());
    EXPECT_EQ(ZCWebQueue::ReportedSDK, "2.1.0");

    CirrantInternal::WEB_SDK = backend.Url("/api");
    backend.Script("/api", LoopbackBackend::Reply::Send(200, "{\"data\":{}}"));
    bool replied = false;
    auto data = std::make_shared<CirrantDictionary>();
    data->addValue(std::make_shared<ZCWebQueue::ZCWebCallbackObject>(
                       [&](ZCWebQueue::ZCWebQueueState s, auto&&, auto&&, auto&&) {
                           if (s != ZCWebQueue::ZCWebQueueState::Updated) replied = true;
                           return true;
                       }),
                   "tcallback");
    ASSERT_TRUE(core.PushCall(data));
    BackendPump hostPump(state.Clock(), [&](double s) { host->Step(s, s); });
    EXPECT_TRUE(hostPump.RunUntil([&] { return replied; }, 2000, 30.0));
    host->OnApplicationQuit();
}

}  // namespace
}  // namespace town::test

namespace town::test {
namespace {

TEST_F(CirrantInternalStartupTest, EachServiceIsMadeOnlyWithItsSwitchOn) {
    TempFolder data;
    platform::Folders::SetPersistentDataPath(data.Path());
    auto drop = [&] {
        core.Versions(nullptr);
        core.AddressesKeeper(nullptr);
        core.AdServer(nullptr);
        core.Analytics(nullptr);
        core.Events(nullptr);
    };
    struct Row {
        const char* off;  // the switch turned off; none: all on
        bool versions, keeper, adverts, analytics;
    };
    const Row rows[] = {
        {nullptr, true, true, true, true},          {"Versions", false, true, true, true},
        {"AddressKeeper", true, false, true, true}, {"AdServer", true, true, false, true},
        {"Analytics", true, true, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.off ? row.off : "all on");
        drop();
        core.RestoreStartState({});
        core.RestoreModuleState({});
        std::string entries = "\"SecureCommunication\":0";
        for (const char* name : {"Versions", "AddressKeeper", "AdServer", "Analytics"})
            entries += ",\"" + std::string(name) +
                       (row.off && std::string(row.off) == name ? "\":0" : "\":1");
        Configure(entries);
        Start();
        EXPECT_EQ(core.Versions() != nullptr, row.versions);
        EXPECT_EQ(core.AddressesKeeper() != nullptr, row.keeper);
        EXPECT_EQ(core.AdServer() != nullptr, row.adverts);
        EXPECT_EQ(core.Analytics() != nullptr, row.analytics);
        EXPECT_NE(core.Events(), nullptr);
        if (core.AdServer()) {
            EXPECT_EQ(core.AdServer()->AdServerURL(), backend.Url("/api"));
        }
        if (core.Analytics()) core.Analytics()->Shutdown();
        core.WebQueue()->ClearConnections();
    }
    drop();
    platform::Folders::SetPersistentDataPath("");
}

}  // namespace
}  // namespace town::test

namespace town::test {
namespace {

TEST_F(CirrantInternalStartupTest, AStartAfterAQuitReopensTheStatBuffers) {
    TempFolder data;
    platform::Folders::SetPersistentDataPath(data.Path());
    const std::string savedPersistent =
        std::exchange(MVUtils::ApplicationPersistentDataPath, data.Path());
    core.Analytics(nullptr);
    Configure("\"SecureCommunication\":0,\"Analytics\":1,\"AnalyticsBufferSize\":65536");
    Start();
    ASSERT_NE(core.Analytics(), nullptr);
    const std::shared_ptr<CirrantAnalytics> first = core.Analytics();
    core.HandleOnApplicationQuit();
    EXPECT_FALSE(first->IsInitialized());

    // The next start in the same process keeps the library's stat buffers and opens them again.
    core.WebQueue()->ClearConnections();
    core.RestoreStartState({});
    Start();
    EXPECT_EQ(core.Analytics(), first);
    EXPECT_TRUE(core.Analytics()->IsInitialized());
    core.SaveStat("after_restart", nullptr);
    EXPECT_EQ(core.Analytics()->Container(CirrantAnalytics::kStandardLog).mBuffer.Data()->count(),
              1);

    core.Analytics()->Shutdown();
    core.WebQueue()->ClearConnections();
    core.Analytics(nullptr);
    MVUtils::ApplicationPersistentDataPath = savedPersistent;
    platform::Folders::SetPersistentDataPath("");
}

}  // namespace
}  // namespace town::test
