// The game's backend delegate through the bridge's start against the action peer, driven on the
// engine's frames: the migration check, the move of old local data, the sign-in, the profile
// and the campaigns, and an account conflict.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/peer/ActionPeer.h"
#include "app/peer/LoopbackBackend.h"
#include "app/peer/LoopbackPacer.h"
#include "backend/accounts/CirrantPlayer.h"
#include "backend/accounts/CirrantPlayerResolver.h"
#include "backend/core/Cirrant.h"
#include "backend/core/CirrantDebug.h"
#include "backend/core/CirrantInternal.h"
#include "backend/core/CirrantInternalProperties.h"
#include "backend/transport/BackendTestState.h"
#include "backend/transport/CirrantDelegate.h"
#include "platform/engine/EngineHost.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/FileSystem.h"
#include "services/sync/KXAuth.h"
#include "services/sync/KXJTCirrant.h"
#include "services/sync/SettingsFixture.h"
#include "support/BackendDevice.h"
#include "support/RoadBackend.h"

namespace town::test {
namespace {

using peer::ActionPeer;
using peer::LoopbackBackend;
using Json = ActionPeer::Json;
using Names = std::vector<std::string>;

// The sign-in outcomes beside the delegate, one line each.
class SignInHeard : public CirrantDelegate {
  public:
    std::string ToString() const override { return "SignInHeard"; }
    void InternetStateChange(bool state) override {
        heard.push_back(std::string("InternetStateChange ") + (state ? "true" : "false"));
    }
    void OnAuthorize(bool success, const ErrorPtr& error, const std::shared_ptr<CirrantPlayer>&,
                     const ContextPtr&) override {
        heard.push_back(std::string("OnAuthorize ") + (success && !error ? "ok" : "fail"));
    }
    std::vector<std::string> heard;
};

class KXAuthRunTest : public SettingsFixture {
  protected:
    static constexpr const char* kDeviceID = "dev-this";
    static constexpr const char* kGameID = "5f0c3a9e2b7d41c6a8e0f134";

    void SetUp() override {
        SettingsFixture::SetUp();
        ShipDefaults();
        Shipped("server_settings.json",
                std::string(kServer).substr(0, std::string(kServer).size() - 1) +
                    ", \"game_id\": \"" + kGameID + "\"}");
        KXSettings::Init();
        device_.emplace(temp_.Join("keys/install.key"), kDeviceID);
        RoadBackend::StartLibraryAfresh();
        RoadBackend::UseLibraryConfig(
            RoadBackend::LibraryConfig(backend_.Url("/api"), backend_.Url("/cdn/")));
        peer_.AddAccount({"devacct01", "pw-dev", "u-devacct", "tok-devacct", kDeviceID});
        peer_.Table("retrieveABCampaignData", Json{{"campaigns", kCampaigns}});
        AnswerMigration(Json{{"found", false}});
        // The old player folders of this device, and a file outside the players' root.
        temp_.Write("data/player_map", R"({"old-dev":"p_old-dev"})");
        temp_.Write("data/p_old-dev/game.json", "old game");
        temp_.Write("x/game.json", "sentinel");
        core_.RegisterDelegate(heard_);
    }
    void TearDown() override {
        core_.WebQueue()->ClearConnections();
        savedLibrary_.Restore();
        device_.reset();
        SettingsFixture::TearDown();
    }

    // What the server answers to finalizeMigration; the peer's own lock hands it to the
    // server's thread.
    void AnswerMigration(Json reply) {
        peer_.On("customQuery2", [reply](const ActionPeer::Request&) { return reply; });
    }
    // The Authorizing state's part: the flag, then the bridge's start with the delegate.
    void Start() {
        auth_->CirrantAuthorizing = true;
        KXJTCirrant::Initialize(auth_);
    }
    // Runs engine frames until done() holds; false when it does not within maxFrames.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            host_.Run(1);
        }
        return done();
    }
    bool RunUntilSignedIn() {
        return RunUntil([&] { return !auth_->CirrantAuthorizing; });
    }
    // The peer's requests of that action.
    std::vector<ActionPeer::Request> Requests(const std::string& name) const {
        std::vector<ActionPeer::Request> found;
        for (const auto& request : peer_.Requests())
            if (request.name == name) found.push_back(request);
        return found;
    }
    std::string Read(const std::string& relative) const {
        return platform::FileSystem::ReadAllText(temp_.Join(relative)).value_or("<none>");
    }

    static inline const Json kCampaigns = Json::array({
        {{"campaignId", "c1"}, {"description", "shop"}, {"group", "B"}},
        {{"campaignId", "c2"}, {"description", "tutorial"}, {"group", ""}},
    });

    BackendTestState state_;
    std::optional<BackendDevice> device_;
    CirrantInternal& core_ = *CirrantInternal::instance();
    RoadBackend::SavedLibrary savedLibrary_;
    LoopbackBackend backend_;
    ActionPeer peer_{backend_};
    platform::EngineHost host_{std::make_shared<platform::FixedStepClock>(0.1)};
    platform::SceneObjectPtr pacer_ = [] {
        platform::SceneObjectPtr object = platform::SceneObject::Create("pacer");
        object->AddComponent<peer::LoopbackPacer>();
        return object;
    }();
    std::shared_ptr<SignInHeard> heard_ = std::make_shared<SignInHeard>();
    std::shared_ptr<KXAuth> auth_ = std::make_shared<KXAuth>(CirrantPlatformType::Android);
};

// What the server answers to the migration check, and what the start-up does with it.
struct MigrationCase {
    const char* name;
    const char* reply;     // the reply's data; null for a failed check
    const char* userGame;  // the game in the folder of the reply's user "user-1"
    bool offline;
};

void PrintTo(const MigrationCase& c, std::ostream* out) { *out << c.name; }

class KXAuthMigrationTest : public KXAuthRunTest,
                            public ::testing::WithParamInterface<MigrationCase> {};

TEST_P(KXAuthMigrationTest, TheCheckDecidesWhatMovesAndTheSignInGoesOnEitherWay) {
    const MigrationCase& c = GetParam();
    if (c.reply)
        AnswerMigration(Json::parse(c.reply));
    else
        peer_.Fault("customQuery2", 1, ActionPeer::Field::TopLevelError);
    Start();
    ASSERT_TRUE(RunUntilSignedIn());
    EXPECT_EQ(Read("data/user-1/game.json"), c.userGame);
    EXPECT_EQ(Read("x/game.json"), "sentinel");
    EXPECT_FALSE(platform::FileSystem::Exists(temp_.Join("x/actions.json")));
    EXPECT_EQ(CirrantInternal::IsOffline(), c.offline);
    // The known accounts are loaded in every case: the device's account signs in, then the
    // profile and the campaigns are asked for (on channels of their own, in either order).
    Names names = peer_.Names();
    ASSERT_EQ(names.size(), 4u);
    std::sort(names.begin() + 2, names.end());
    EXPECT_EQ(names, (Names{"customQuery2", "lookupUser", "retrieveABCampaignData",
                            "retrieveUserProfile"}));
    EXPECT_EQ(heard_->heard.back(), "OnAuthorize ok");
    ASSERT_TRUE(KXAuth::campaigns);
    EXPECT_EQ(KXAuth::campaigns->ToJsonString(),
              "{\n\"shop\" : \"B\",\n\"tutorial\" : \"none\"\n}");
}

// clang-format off
const MigrationCase kMigrationCases[] = {
    {"Found", R"({"found":true,"qvrUserId":"old-dev","tag":"user-1"})", "old game", false},
    {"NotFound", R"({"found":false,"qvrUserId":"old-dev","tag":"user-1"})", "<none>", false},
    {"TagOutsideTheRoot", R"({"found":true,"qvrUserId":"old-dev","tag":"../x"})", "<none>", false},
    {"FailedCheck", nullptr, "<none>", true},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Replies, KXAuthMigrationTest, ::testing::ValuesIn(kMigrationCases),
                         [](const ::testing::TestParamInfo<MigrationCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(KXAuthRunTest, TheMigrationCheckGoesFirstUnauthenticatedWithTheClientsId) {
    Start();
    ASSERT_TRUE(RunUntilSignedIn());
    const std::vector<ActionPeer::Request> checks = Requests("customQuery2");
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(peer_.Names().front(), "customQuery2");
    const ActionPeer::Request& check = checks[0];
    EXPECT_FALSE(check.action.contains("authToken")) << check.text;
    EXPECT_EQ(check.action.value("gameId", ""), kGameID);
    EXPECT_EQ(check.data.value("queryService", ""), "finalizeMigration");
    ASSERT_TRUE(check.data.contains("queryParameters"));
    EXPECT_EQ(check.data["queryParameters"].value("playerId", ""), kDeviceID);
    EXPECT_EQ(check.data["queryParameters"].value("accountType", ""), "device");
}

TEST_F(KXAuthRunTest, TheSignInWaitsForTheCampaignReplyAfterTheAuthorisation) {
    peer_.Fault("retrieveABCampaignData", 1,
                LoopbackBackend::Reply::Stall(Json{{"data", {{"campaigns", kCampaigns}}}}.dump()));
    Start();
    ASSERT_TRUE(RunUntil([&] { return !Requests("retrieveABCampaignData").empty(); }));
    EXPECT_EQ(heard_->heard, Names{"OnAuthorize ok"});
    EXPECT_TRUE(auth_->CirrantAuthorizing);
    EXPECT_EQ(KXAuth::campaigns, nullptr);
    backend_.ReleaseStalled();
    ASSERT_TRUE(RunUntilSignedIn());
    ASSERT_TRUE(KXAuth::campaigns);
    EXPECT_EQ(KXAuth::campaigns->ToJsonString(),
              "{\n\"shop\" : \"B\",\n\"tutorial\" : \"none\"\n}");
}

TEST_F(KXAuthRunTest, AConflictSignsInWithTheDeviceAtOnceAndWaitsForThePlayersChoice) {
    // The last account of this device is a social login whose user is not signed in now.
    CirrantPlayerResolver::LoadCirrantPlayers();
    auto last = std::make_shared<CirrantPlayerResolver::CirrantPlayerData>();
    last->cirrantTag = "fbuser01";
    last->platformID = "fb-1";
    last->password = "pw-fb";
    last->userID = "u-fb";
    last->loginType = CirrantLoginType::Facebook;
    CirrantPlayerResolver::UsersArray()->addObject(last);
    CirrantPlayerResolver::Save(std::string("fbuser01"));
    CirrantPlayerResolver::ForgetUsers();

    Start();
    ASSERT_TRUE(RunUntilSignedIn());
    // No choice was made, yet the device's account is signed in.
    EXPECT_EQ(heard_->heard, Names{"OnAuthorize ok"});
    const std::vector<ActionPeer::Request> lookups = Requests("lookupUser");
    ASSERT_EQ(lookups.size(), 1u);
    EXPECT_EQ(lookups[0].action.value("deviceId", ""), kDeviceID);
    ASSERT_TRUE(auth_->AccountResolveRequired());
    const std::shared_ptr<CirrantPlayerResolver>& resolver = auth_->AccountResolver();
    ASSERT_TRUE(resolver);
    EXPECT_EQ(resolver->ResolvePlatformData, nullptr);
    ASSERT_TRUE(resolver->ResolveLastUserData);
    EXPECT_EQ(resolver->ResolveLastUserData->cirrantTag, "fbuser01");
    ASSERT_TRUE(resolver->ResolveDeviceData);
    EXPECT_EQ(resolver->ResolveDeviceData->platformID, kDeviceID);

    auth_->AccountResolved();
    EXPECT_FALSE(auth_->AccountResolveRequired());
    EXPECT_EQ(auth_->AccountResolver(), nullptr);
}

}  // namespace
}  // namespace town::test
