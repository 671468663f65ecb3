// The three-step handshake against a local peer: key agreement, enciphered calls, renewal and
// the stash.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "backend/core/CirrantEncryption.h"
#include "backend/core/HandshakeFixture.h"
#include "backend/data/CirrantValue.h"

namespace town::test {

using peer::HandshakePeer;
namespace {

class CirrantHandshakeTest : public HandshakeFixture {};

std::string Entry(const CirrantDelegate::DictionaryPtr& data, const char* key) {
    return data ? CirrantValue::ToText(data->cirrantValue(key)).value_or("") : "";
}

TEST_F(CirrantHandshakeTest, AgreesTheKeyAndEnciphersCallsBothWays) {
    struct Case {
        const char* name;
        bool der;
    };
    const Case cases[] = {{"PEM certificate", false}, {"Base64 DER certificate", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HandshakePeer::Settings settings = TestCerts::Shared().PeerSettings();
        if (c.der) settings.cert = TestCerts::Shared().DerBase64(TestCerts::Leaf::Good);
        HandshakePeer peer(backend, settings);
        peer.SetPlainReply("{\"data\":{\"answer\":\"42\"}}");
        Cirrant::SetInitialized(false);
        listener->initializing.clear();
        listener->finished.clear();
        responded = 0;
        platform::Random::Shared().Seed(7);
        const int32_t ra = platform::Random(7).Next(100000000, 2147483647);

        Begin();
        // A call made while the handshake runs waits for its end.
        EXPECT_TRUE(CallSecret("early"));
        EXPECT_EQ(core.StashedCallCount(), 1);
        ASSERT_TRUE(RunUntilEnded());

        EXPECT_EQ(peer.Steps(), (std::vector<int>{1, 2, 3}));
        ASSERT_FALSE(peer.StepForms().empty());
        EXPECT_EQ(peer.StepForms()[0],
                  "{\n\"action\" : {\n\"name\" : \"handshake\",\n\"gameId\" : \"G1\"\n},\n"
                  "\"data\" : {\n\"ra\" : \"" +
                      std::to_string(ra) + "\"\n}\n}");
        // Both sides hold the same key, made from a 32-byte premaster.
        EXPECT_EQ(peer.Premaster().size(), 32u);
        ASSERT_TRUE(CirrantEncryption::EncryptionKey());
        EXPECT_EQ(*CirrantEncryption::EncryptionKey(), peer.Key());
        EXPECT_EQ(CirrantEncryption::SID(), "S1");
        // The line break of "finish" arrives as the server sent it.
        EXPECT_EQ(peer.FinishReceived(), "two\nlines");
        EXPECT_TRUE(peer.FinishMatched());
        ASSERT_EQ(listener->initializing.size(), 1u);
        EXPECT_TRUE(listener->initializing[0].first);
        EXPECT_FALSE(listener->initializing[0].second);
        EXPECT_EQ(responded, 1);
        EXPECT_FALSE(CirrantInternal::IsOffline());
        ASSERT_TRUE(CirrantInternal::Encryption());
        EXPECT_EQ(CirrantInternal::Encryption()->EncryptionBits(), 16);

        // The stashed call went out after start-up; a later one goes at once.
        EXPECT_TRUE(CallSecret("later"));
        ASSERT_TRUE(pump.RunUntil([&] { return listener->Calls().size() == 2; }, 200));
        auto plain = peer.PlainCalls();
        ASSERT_EQ(plain.size(), 2u);
        EXPECT_EQ(plain[0].name, kSecret);
        EXPECT_EQ(plain[0].sid, "S1");
        EXPECT_EQ(plain[0].request,
                  "{\n\"action\" : {\n\"n\" : \"early\",\n\"name\" : \"coreTestSecret\",\n"
                  "\"gameId\" : \"G1\"\n}\n}");
        EXPECT_NE(plain[1].request.find("\"later\""), std::string::npos);
        for (const auto& call : listener->Calls()) {
            EXPECT_TRUE(call.success);
            EXPECT_EQ(Entry(call.data, "answer"), "42");
        }
        EXPECT_EQ(listener->Calls()[0].context->Name(), "early");
    }
}

TEST_F(CirrantHandshakeTest, ACipherOfMoreBitsThanTheKeyHoldsFailsEveryCall) {
    HandshakePeer::Settings settings = TestCerts::Shared().PeerSettings();
    settings.cipher = "rc4-512";
    HandshakePeer peer(backend, settings);
    StartUp();
    EXPECT_EQ(CirrantInternal::Encryption()->EncryptionBits(), 64);
    EXPECT_TRUE(CallSecret("x"));
    ASSERT_EQ(listener->Calls().size(), 1u);
    EXPECT_FALSE(listener->Calls()[0].success);
    EXPECT_NE(listener->Calls()[0].error->find("Failed to generate connection request"),
              std::string::npos);
    EXPECT_TRUE(peer.PlainCalls().empty());
}

TEST_F(CirrantHandshakeTest, WithoutSecureCommunicationTheResponderHearsAtOnce) {
    HandshakePeer peer(backend, TestCerts::Shared().PeerSettings());
    CirrantInternalProperties::SecureCommunication(false);
    Begin();
    EXPECT_EQ(responded, 1);
    EXPECT_FALSE(core.IsHandshakeRunning());
    core.BeginHandshake();
    pump.RunFrames(5);
    EXPECT_TRUE(peer.Steps().empty());
    EXPECT_TRUE(listener->finished.empty());
    EXPECT_TRUE(listener->initializing.empty());
}

TEST_F(CirrantHandshakeTest, ASecondBeginWhileOneRunsJoinsIt) {
    HandshakePeer peer(backend, TestCerts::Shared().PeerSettings());
    Begin();
    Begin();
    core.BeginHandshake();
    ASSERT_TRUE(RunUntilEnded());
    pump.RunFrames(10);
    EXPECT_EQ(peer.Steps(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(responded, 2);
    EXPECT_EQ(listener->initializing.size(), 1u);
}

TEST_F(CirrantHandshakeTest, AFaultInAnEndHandlerEndsTheHandshakeOnce) {
    HandshakePeer peer(backend, TestCerts::Shared().PeerSettings());
    listener->throwOnInitializing = true;
    Begin();
    ASSERT_TRUE(RunUntilEnded());
    pump.RunFrames(10);
    EXPECT_EQ(responded, 1);
    EXPECT_EQ(listener->initializing.size(), 1u);
    EXPECT_TRUE(listener->offlineChanges.empty());
    EXPECT_TRUE(CirrantInternal::Encryption());
}

TEST_F(CirrantHandshakeTest, RenewalStashesCallsAndSendsThemInOrderAfterStepThree) {
    HandshakePeer peer(backend, TestCerts::Shared().PeerSettings());
    StartUp();
    const auto firstKey = *CirrantEncryption::EncryptionKey();

    // 280 s after the key was set it is still good; one second later a call waits.
    AtKeyAge(280);
    EXPECT_FALSE(CirrantInternal::Encryption()->HasExpired());
    AtKeyAge(281);
    EXPECT_TRUE(CallSecret("A"));
    EXPECT_TRUE(core.IsHandshakeRunning());
    EXPECT_EQ(core.StashedCallCount(), 1);

    // One more call while each step is under way; none starts a second handshake. The reply
    // to step 3 waits, so the last call surely comes before it.
    peer.HoldStep(3);
    const char* during[] = {"B", "C", "D"};
    for (int step = 1; step <= 3; ++step) {
        ASSERT_TRUE(pump.RunUntil([&] { return peer.Steps().size() == 3u + step; }, 200));
        EXPECT_TRUE(CallSecret(during[step - 1]));
        EXPECT_EQ(core.StashedCallCount(), 1 + step);
    }
    backend.Release();
    ASSERT_TRUE(pump.RunUntil([&] { return listener->Calls().size() == 4; }, 400));
    pump.RunFrames(10);
    EXPECT_EQ(peer.Steps(), (std::vector<int>{1, 2, 3, 1, 2, 3}));
    EXPECT_NE(*CirrantEncryption::EncryptionKey(), firstKey);
    std::vector<std::string> sent;
    for (const auto& call : peer.PlainCalls())
        sent.push_back(call.request.substr(call.request.find("\"n\" : \"") + 7, 1));
    EXPECT_EQ(sent, (std::vector<std::string>{"A", "B", "C", "D"}));
    std::vector<std::string> heard;
    for (const auto& call : listener->Calls()) {
        EXPECT_TRUE(call.success);
        heard.push_back(call.context->Name());
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"A", "B", "C", "D"}));

    // After a failed step 2 the replayed call waits again and starts nothing ...
    peer.ErrorAtStep(2, "busy");
    AtKeyAge(281);
    EXPECT_TRUE(CallSecret("E"));
    ASSERT_TRUE(pump.RunUntil([&] { return !core.IsHandshakeRunning(); }, 400));
    pump.RunFrames(50);
    EXPECT_EQ(peer.Steps().size(), 8u);
    EXPECT_EQ(core.StashedCallCount(), 1);
    EXPECT_EQ(listener->offlineChanges, (std::vector<bool>{true}));
    // ... until the next handshake, which sends it.
    peer.ClearFaults();
    core.BeginHandshake();
    ASSERT_TRUE(pump.RunUntil([&] { return listener->Calls().size() == 5; }, 400));
    EXPECT_EQ(peer.Steps().size(), 11u);
    EXPECT_EQ(listener->Calls()[4].context->Name(), "E");
    EXPECT_EQ(core.StashedCallCount(), 0);
}

TEST_F(CirrantHandshakeTest, AStashedCallThatThrowsIsReportedAndTheRestGoOn) {
    HandshakePeer peer(backend, TestCerts::Shared().PeerSettings());
    Begin();
    EXPECT_TRUE(CallSecret("first", kThrows));
    EXPECT_TRUE(CallSecret("second"));
    ASSERT_TRUE(RunUntilEnded());
    ASSERT_TRUE(pump.RunUntil([&] { return listener->Calls().size() == 2; }, 200));
    pump.RunFrames(10);
    auto calls = listener->Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FALSE(calls[0].success);
    EXPECT_EQ(calls[0].module, kThrows);
    EXPECT_EQ(calls[0].error, "module fault");
    EXPECT_FALSE(calls[0].data);
    EXPECT_EQ(calls[0].context->Name(), "first");
    EXPECT_TRUE(calls[1].success);
    EXPECT_EQ(responded, 1);
    EXPECT_EQ(listener->initializing.size(), 1u);
}

TEST_F(CirrantHandshakeTest, ClearingTheQueueMidHandshakeEndsItOfflineAndAnswersEachHeldCall) {
    HandshakePeer peer(backend, TestCerts::Shared().PeerSettings());
    peer.HoldStep(2);
    Begin();
    EXPECT_TRUE(CallSecret("a"));
    EXPECT_TRUE(CallSecret("b"));
    EXPECT_EQ(core.StashedCallCount(), 2);
    // Step 2 reached the peer, which holds its reply back.
    ASSERT_TRUE(pump.RunUntil([&] { return peer.Steps().size() == 2; }, 500));

    core.ClearCirrantWebQueue();
    EXPECT_FALSE(core.IsHandshakeRunning());
    EXPECT_TRUE(CirrantInternal::IsOffline());
    EXPECT_EQ(listener->offlineChanges, (std::vector<bool>{true}));
    EXPECT_EQ(core.StashedCallCount(), 0);
    EXPECT_EQ(responded, 1);
    ASSERT_EQ(listener->initializing.size(), 1u);
    EXPECT_FALSE(listener->initializing[0].first);
    // The held reply arriving now changes nothing: each held call was answered once.
    backend.Release();
    pump.RunFrames(10);
    const auto calls = listener->Calls();
    ASSERT_EQ(calls.size(), 2u);
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(calls[i].success);
        EXPECT_EQ(calls[i].module, kSecret);
        ASSERT_TRUE(calls[i].error);
        EXPECT_NE(calls[i].error->find("Failed to generate connection request"), std::string::npos);
        EXPECT_EQ(calls[i].data, nullptr);
        ASSERT_TRUE(calls[i].context);
        EXPECT_EQ(calls[i].context->Name(), i == 0 ? "a" : "b");
    }
    EXPECT_TRUE(peer.PlainCalls().empty());

    // A later start agrees a key with the peer and sends an enciphered call.
    core.ClearOfflineMode();
    responded = 0;
    Begin();
    ASSERT_TRUE(RunUntilEnded());
    EXPECT_FALSE(CirrantInternal::IsOffline());
    ASSERT_TRUE(CirrantEncryption::EncryptionKey());
    EXPECT_EQ(*CirrantEncryption::EncryptionKey(), peer.Key());
    EXPECT_TRUE(CallSecret("c"));
    ASSERT_TRUE(pump.RunUntil([&] { return listener->Calls().size() == 3; }, 200));
    EXPECT_TRUE(listener->Calls()[2].success);
    ASSERT_EQ(peer.PlainCalls().size(), 1u);
    EXPECT_EQ(peer.PlainCalls()[0].name, kSecret);
    EXPECT_NE(peer.PlainCalls()[0].request.find("\"c\""), std::string::npos);
}

}  // namespace
}  // namespace town::test
