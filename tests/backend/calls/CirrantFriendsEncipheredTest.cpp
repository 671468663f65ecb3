// The friend calls that read their replies themselves, with payload encryption on: a
// handshake first, then every request and reply enciphered by the handshake peer.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/peer/HandshakePeer.h"
#include "backend/calls/CallsFixture.h"
#include "backend/calls/FriendsPeerScript.h"
#include "backend/core/CirrantEncryption.h"
#include "backend/core/CirrantHandshakeCrypto.h"
#include "backend/support/TestCerts.h"
#include "platform/services/Random.h"

namespace town::test {

using peer::ActionPeer;
using peer::HandshakePeer;
using peer::LoopbackBackend;
namespace {

using Heard = std::vector<std::string>;
using Names = std::vector<std::string>;

const ActionPeer::Account kAlice{"alice01", "secret1", "u-alice", "tok-alice", "dev-alice"};

// Runs the friend calls over a session that has a real handshake behind it. The handshake peer
// answers the handshake itself and passes the calls on to the scripted action peer, so a test can
// ask the one what arrived and the other what was asked. SetUp changes process-wide state (trust
// anchors, random generator, encryption, session id), and TearDown puts it back or clears it so
// the next test doesn't inherit it.
class CirrantFriendsEncipheredTest : public CallsFixture {
  protected:
    void SetUp() override {
        CallsFixture::SetUp();
        SignedIn(kAlice);
        ScriptFriendActions(peer);
        handshake.ForwardCalls(
            [this](const LoopbackBackend::Received& r) { return peer.Answer(r); });
        CirrantHandshakeCrypto::SetTrustAnchors(TestCerts::Shared().CaPem());
        // A fixed seed makes the shared generator give the same sequence on each run. TearDown
        // restores the saved generator, so the seed stays within this test.
        platform::Random::Shared().Seed(7);
        // Modules made with secure communication on encipher their requests.
        CirrantInternalProperties::SecureCommunication(true);
        // The module state is emptied and the modules are registered again after the flag is set,
        // since modules made earlier would not encipher. The handshake starts only once they are
        // in place.
        core.RestoreModuleState({});
        core.RegisterModules();
        core.BeginHandshake();
        // Waits for both conditions: the handshake can also stop running without leaving an
        // encryption behind. A failed assertion here keeps the test body from running, though
        // TearDown still runs.
        ASSERT_TRUE(pump.RunUntil(
            [&] { return !core.IsHandshakeRunning() && CirrantInternal::Encryption(); }, 3000,
            30.0));
    }
    void TearDown() override {
        // Connections go first, while the encryption they were made under is still set.
        core.WebQueue()->ClearConnections();
        CirrantInternal::Encryption(nullptr);
        CirrantEncryption::SetSID(std::nullopt);
        CirrantHandshakeCrypto::SetTrustAnchors(savedAnchors_);
        platform::Random::Shared() = savedRandom_;
        CallsFixture::TearDown();
    }

    HandshakePeer handshake{backend, TestCerts::Shared().PeerSettings()};
    // Member initialisers run when the fixture is constructed, before SetUp, so this and the
    // generator below hold the values from before the test changed them.
    std::optional<std::string> savedAnchors_ = CirrantHandshakeCrypto::TrustAnchors();
    platform::Random savedRandom_ = platform::Random::Shared();
};

// Each case is one call that leads to a chain of requests, where a later request is sent only
// because an earlier reply was read. Searching for bobby01, for example, must be deciphered before
// requestFriendship can follow, so a reply left enciphered would cut the list of names short.
TEST_F(CirrantFriendsEncipheredTest, OwnReplyHandlersReadEncipheredReplies) {
    struct Case {
        const char* name;
        std::function<void(CirrantInternal&)> call;
        Names names;
        Heard heard;
    };
    const Case cases[] = {
        {"friend by user name",
         [](CirrantInternal& c) { c.RequestFriendship("bobby01", "", "", nullptr); },
         {"searchUsers", "requestFriendship", "retrieveFriendsList"},
         {"OnRequestFriend ok", "OnUpdateFriendList ok [0]"}},
        {"removal by user name",
         [](CirrantInternal& c) { c.RemoveFriendship("carl001", "", "", nullptr); },
         {"searchUsers", "removeFriendship", "retrieveFriendsList"},
         {"OnRemoveFriend ok", "OnUpdateFriendList ok [0]"}},
        {"an invitation code, then its owner as a friend",
         [](CirrantInternal& c) { c.ApplyInviteCode("abcd-1234", nullptr); },
         {"applyInvitationCode", "requestFriendship", "retrieveFriendsList"},
         {"OnApplyInviteCode ok", "OnRequestFriend ok", "OnUpdateFriendList ok [0]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls->heard.clear();
        // Both peers keep their records across cases, so each case remembers where it began and
        // compares only what was added.
        const size_t before = peer.Names().size();
        const size_t plainBefore = handshake.PlainCalls().size();
        c.call(core);
        // The result is not checked here: on a timeout the comparison of the heard lines below
        // fails and shows what is missing.
        pump.RunUntil([&] { return calls->heard.size() >= c.heard.size(); }, 3000, 30.0);
        // The extra frames give a surplus callback or request time to appear, which the exact
        // comparisons would then catch.
        pump.RunFrames(20);
        EXPECT_EQ(calls->heard, c.heard);
        const Names all = peer.Names();
        EXPECT_EQ(Names(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()), c.names);
        // Every request went out enciphered.
        EXPECT_EQ(handshake.PlainCalls().size() - plainBefore, c.names.size());
    }
}

}  // namespace
}  // namespace town::test
