// The library started as the host starts it (the shipped configuration with a persistent copy
// naming the test server, the handshake, the start-up sign-in) for a new player, then started
// again in the same data folder.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/peer/HandshakePeer.h"
#include "backend/calls/CallsFixture.h"
#include "backend/core/CirrantEncryption.h"
#include "backend/core/CirrantHandshakeCrypto.h"
#include "backend/support/TestCerts.h"
#include "foundation/ResourceUtils.h"
#include "platform/services/FileSystem.h"

namespace town::test {

using peer::ActionPeer;
using peer::HandshakePeer;
using peer::LoopbackBackend;
namespace {

using Names = std::vector<std::string>;
using Json = ActionPeer::Json;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class CirrantNewUserRunTest : public CallsFixture {
  protected:
    void SetUp() override {
        CallsFixture::SetUp();
        handshake.ForwardCalls(
            [this](const LoopbackBackend::Received& r) { return peer.Answer(r); });
        CirrantHandshakeCrypto::SetTrustAnchors(TestCerts::Shared().CaPem());
        // The shipped configuration, its server moved to the test server, as the persistent
        // copy that wins over the shipped one.
        std::string text = ReadFile(TOWN_SOURCE_DIR "/content/Resources/Cirrant/CirrantPR.bytes");
        ASSERT_FALSE(text.empty());
        const std::string shippedServer = "http://127.0.0.1:8080";
        for (size_t at = text.find(shippedServer); at != std::string::npos;
             at = text.find(shippedServer, at))
            text.replace(at, shippedServer.size(), backend.Url(""));
        // The game signs in from its own delegate; the library alone signs in at its start.
        text.insert(text.find('{') + 1, "\n  \"LoginOnInitialize\": 1,");
        const std::string path = temp_.Join("data/Cirrant/CirrantPR.bytes");
        platform::FileSystem::CreateDirectory(temp_.Join("data/Cirrant"));
        ASSERT_TRUE(platform::FileSystem::WriteAllText(path, text));
        CirrantInternalProperties::SetResourceReader(nullptr);
        std::vector<Json> friends;
        for (int i = 0; i < 250; ++i)
            friends.push_back(
                Json{{"userId", "f" + std::to_string(i)}, {"tag", "friend" + std::to_string(i)}});
        peer.SetFriends(friends);
        // The shipped configuration starts the address keeper, which asks for the links first.
        peer.On("retrieveGameLinks", [](const ActionPeer::Request&) { return Json::object(); });
    }
    void TearDown() override {
        Stop();
        core.RestoreStartState(savedStart_);
        CirrantHandshakeCrypto::SetTrustAnchors(savedAnchors_);
        CallsFixture::TearDown();
    }

    // A start of the process: nothing of the library in memory, the data folder as it is.
    void Start() {
        Stop();
        calls->heard.clear();
        core.Initialize("G1", calls, CirrantMode::Development, CirrantPlatformType::Android);
    }
    void Stop() {
        core.WebQueue()->ClearConnections();
        core.RestoreCallState({});
        core.RestoreModuleState({});
        core.RestoreStartState({});
        Cirrant::SetInitialized(false);
        CirrantInternal::Encryption(nullptr);
        CirrantEncryption::SetSID(std::nullopt);
        CirrantPlayer::ValidCredentials = false;
        CirrantPlayerResolver::ForgetUsers();
        if (core.Player()) core.Player()->SetUserData(std::make_shared<CirrantDictionary>(), true);
        CirrantPlatform::Reset();
        CirrantPlatform::Init(CirrantPlatformType::Android);
    }
    bool Heard(const std::string& line) {
        return pump.RunUntil(
            [&] {
                for (const auto& h : calls->heard)
                    if (h.rfind(line, 0) == 0) return true;
                return false;
            },
            5000, 30.0);
    }
    size_t Count(const std::string& line) const {
        size_t n = 0;
        for (const auto& h : calls->heard) n += h.rfind(line, 0) == 0;
        return n;
    }

    HandshakePeer handshake{backend, TestCerts::Shared().PeerSettings()};
    CirrantInternal::StartState savedStart_ = core.SaveStartState();
    std::optional<std::string> savedAnchors_ = CirrantHandshakeCrypto::TrustAnchors();
};

TEST_F(CirrantNewUserRunTest, AFirstStartMakesAnAccountAndASecondSignsInWithIt) {
    // First start: no known account, so the device's id is looked up, and a generated account
    // is registered as a lite account of the device (no password, no invitation code).
    Start();
    ASSERT_TRUE(Heard("OnAuthorize ok")) << ::testing::PrintToString(calls->heard);
    pump.RunFrames(30);
    EXPECT_EQ(handshake.Steps(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(peer.Names(), (Names{"retrieveGameLinks", "lookupUser",
                                   "retrieveNextAutogeneratedUserTag", "registerUser"}));
    ASSERT_EQ(peer.Requests().size(), 4u);
    const Json registration = peer.Requests().at(3).action;
    EXPECT_EQ(registration["tag"], "Guest1");
    EXPECT_EQ(registration["autoCreated"], true);
    EXPECT_EQ(registration["deviceId"], kDeviceID);
    EXPECT_FALSE(registration.contains("password"));
    EXPECT_EQ(Count("OnAuthorize"), 1u);
    const std::string userId = core.Player()->UserID();
    EXPECT_EQ(core.Player()->UserTag(), "Guest1");

    // The game takes the server time and saves its state.
    Cirrant::UpdateServerTime(nullptr);
    ASSERT_TRUE(Heard("OnServerTimeUpdated ok [1750000000]"));
    EXPECT_EQ(CirrantTime::LastServerTime(), kPeerTime);
    auto state = std::make_shared<CirrantDictionary>(
        ReadFile(TOWN_SOURCE_DIR "/tests/backend/fixtures/game.json"));
    ASSERT_GT(state->count(), 0);
    const std::string sent = CirrantJSON::Write(*state);
    Cirrant::SendSessionData("game", CirrantSession::SessionType::PersistantOneWay, state, nullptr);
    ASSERT_TRUE(Heard("OnUpdatingUserProfile ok"));
    pump.RunFrames(30);
    EXPECT_EQ(peer.Sessions().size(), 1u);
    const size_t firstCount = peer.Requests().size();

    // Second start in the same data folder: the stored device account signs in again.
    Start();
    ASSERT_TRUE(Heard("OnAuthorize ok")) << ::testing::PrintToString(calls->heard);
    pump.RunFrames(30);
    EXPECT_EQ(core.Player()->UserID(), userId);
    EXPECT_EQ(Count("OnAuthorize"), 1u);
    // As the game's delegate does after authorisation: the profile and the friend list.
    Cirrant::RetreiveUserProfile(nullptr);
    Cirrant::UpdateFriendsListWithLastSettings(nullptr);
    ASSERT_TRUE(Heard("OnUpdateFriendList"));
    pump.RunFrames(30);
    EXPECT_EQ(Count("OnUpdateFriendList ok [250]"), 1u);
    Cirrant::RequestSessionData("game", 0, nullptr);
    ASSERT_TRUE(Heard("OnRequestingSessionData ok [1]"));
    const Names all = peer.Names();
    std::vector<std::string> ranges;
    const auto requests = peer.Requests();
    for (size_t i = firstCount; i < requests.size(); ++i) {
        const auto& r = requests[i];
        if (r.name == "retrieveFriendsList")
            ranges.push_back(r.data.contains("range") ? r.data["range"].dump() : "");
    }
    EXPECT_EQ(
        Names(all.begin() + static_cast<long>(firstCount), all.end()),
        (Names{"retrieveGameLinks", "lookupUser", "retrieveUserProfile", "retrieveFriendsList",
               "retrieveFriendsList", "retrieveFriendsList", "retrieveGameSession"}));
    EXPECT_EQ(ranges, (std::vector<std::string>{"", "[100,250]", "[200,250]"}));
    ASSERT_NE(calls->lastList, nullptr);
    EXPECT_EQ(CirrantJSON::Write(*calls->lastList->objectAtIndex(0)), sent);
}

}  // namespace
}  // namespace town::test
