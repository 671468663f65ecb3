// The library pointed at a started peer (trusting only its authority, a full handshake and an
// enciphered call against it) and at another backend address (trusting the system's anchors).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/peer/LoopbackPeer.h"
#include "app/peer/PeerWiring.h"
#include "backend/core/CirrantHandshakeCrypto.h"
#include "backend/core/CirrantInternalProperties.h"
#include "backend/core/HandshakeFixture.h"
#include "foundation/MVUtils.h"
#include "platform/services/Clock.h"
#include "platform/services/FileSystem.h"
#include "support/FakeClock.h"
#include "support/TempFolder.h"

namespace town::test {

namespace {

using peer::LoopbackPeer;
using peer::PeerWiring;
using P = CirrantInternalProperties;

std::string Content() { return std::string(TOWN_SOURCE_DIR) + "/content"; }

int64_t FakeSeconds() {
    return (FakeClock::kDefaultUtcTicks - platform::Clock::kUnixEpochTicks) /
           platform::Clock::kTicksPerSecond;
}

// Puts the library's configuration, its resource reader and its trust anchors back.
class ConfigurationGuard {
  public:
    ~ConfigurationGuard() {
        PeerWiring::Reset();
        CirrantHandshakeCrypto::SetTrustAnchors(anchors_);
        for (size_t i = 0; i < texts_.size(); ++i) *Texts()[i] = texts_[i];
        P::Settings(settings_);
        P::IsLoaded = loaded_;
    }

  private:
    static std::vector<std::optional<std::string>*> Texts() {
        return {&P::CirrantTestingURL, &P::CirrantDevelopmentURL, &P::CirrantProductionURL,
                &P::CirrantTestingCDN, &P::CirrantDevelopmentCDN, &P::CirrantProductionCDN};
    }

    std::optional<std::string> anchors_ = CirrantHandshakeCrypto::TrustAnchors();
    std::vector<std::optional<std::string>> texts_ = [] {
        std::vector<std::optional<std::string>> saved;
        for (auto* text : Texts()) saved.push_back(*text);
        return saved;
    }();
    uint32_t settings_ = P::Settings();
    bool loaded_ = P::IsLoaded;
};

void ExpectAddressesOf(const std::string& base) {
    for (const auto* url :
         {&P::CirrantTestingURL, &P::CirrantDevelopmentURL, &P::CirrantProductionURL})
        EXPECT_EQ(*url, base + "/api");
    for (const auto* cdn :
         {&P::CirrantTestingCDN, &P::CirrantDevelopmentCDN, &P::CirrantProductionCDN})
        EXPECT_EQ(*cdn, base + "/cdn/");
}

class PeerWiringHandshakeTest : public HandshakeFixture {
  protected:
    ConfigurationGuard configuration_;
    TempFolder state_;
};

class PeerWiringBackendTest : public TempFolderTest {
  protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        MVUtils::Init();
    }

    ConfigurationGuard configuration_;
};

}  // namespace

TEST_F(PeerWiringHandshakeTest, TheLibraryShakesHandsWithTheStartedPeerAndTrustsOnlyIt) {
    auto started = peer::StartLoopbackPeer(Content() + "/Peer", state_.Path(), FakeSeconds);
    ASSERT_TRUE(started->Ready());
    ASSERT_TRUE(PeerWiring::UsePeer(Content(), *started));
    EXPECT_EQ(CirrantHandshakeCrypto::TrustAnchors(), started->AuthorityPem());
    P::Load();
    ExpectAddressesOf(started->Url());
    EXPECT_TRUE(P::SecureCommunication());

    P::LoginOnInitialize(false);
    CirrantInternal::WEB_SDK = P::CirrantDevelopmentURL;
    started->Actions().On(kSecret, [](const peer::ActionPeer::Request&) {
        return peer::ActionPeer::Json{{"answer", 42}};
    });
    StartUp();
    EXPECT_EQ(started->Handshake().Steps(), (std::vector<int>{1, 2, 3}));
    ASSERT_TRUE(CallSecret("7"));
    ASSERT_TRUE(pump.RunUntil([&] { return listener->Calls().size() == 1; }, 200));
    EXPECT_TRUE(listener->Calls()[0].success);
    // The handshake steps in order, then the enciphered call as the actions read it deciphered.
    const std::vector<std::string> log = started->Log();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0], R"(handshake {"ra":"1573038661"})");
    // The enciphered premaster differs from run to run.
    EXPECT_TRUE(log[1].starts_with(R"(handshake {"pk":")")) << log[1];
    EXPECT_TRUE(log[1].ends_with(R"(","sid":"S1"})")) << log[1];
    EXPECT_EQ(log[2], R"(handshake {"finish":"two\nlines","sid":"S1"})");
    EXPECT_EQ(log[3], "coreTestSecret {}");
}

TEST_F(PeerWiringBackendTest, AnotherBackendKeepsTheSystemAnchorsAndIgnoresThePlayersCopy) {
    CirrantHandshakeCrypto::SetTrustAnchors("a test anchor");
    const std::string copy = R"({"CirrantDevURL": "http://player.copy.test/api"})";
    temp_.Write("data/Cirrant/CirrantPR.bytes", copy);

    ASSERT_TRUE(PeerWiring::UseBackend(Content(), "https://backend.example.test:9000/"));
    EXPECT_EQ(CirrantHandshakeCrypto::TrustAnchors(), std::nullopt);
    P::Load();
    ExpectAddressesOf("https://backend.example.test:9000");
    EXPECT_TRUE(P::SecureCommunication());
    // The player's copy is neither read nor written.
    std::optional<std::string> left =
        platform::FileSystem::ReadAllText(temp_.Join("data/Cirrant/CirrantPR.bytes"));
    EXPECT_EQ(left, copy);

    EXPECT_FALSE(PeerWiring::UseBackend(temp_.Join("no-content"), "http://elsewhere.test"));
    EXPECT_EQ(CirrantHandshakeCrypto::TrustAnchors(), std::nullopt);
}

}  // namespace town::test
