// Every handshake step against every fault: the handshake ends once, offline, with an error
// that says why, and nothing asks the server again.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "backend/core/CirrantEncryption.h"
#include "backend/core/HandshakeFixture.h"

namespace town::test {

using peer::HandshakePeer;
using peer::LoopbackBackend;
namespace {

using Reply = LoopbackBackend::Reply;
using Leaf = TestCerts::Leaf;

struct FaultCase {
    const char* name;
    int step;
    // A transport-level reply for every request of the step.
    std::optional<Reply> transport;
    // {"error_message": "server says no"} at the step.
    bool serverError = false;
    // A change to the peer's fields.
    std::function<void(HandshakePeer::Settings&)> fields;
    // The error OnInitializing carries; any text when empty.
    std::string error;
};

void PrintTo(const FaultCase& c, std::ostream* out) { *out << "step " << c.step << ": " << c.name; }

FaultCase Transport(const char* name, int step, Reply reply) {
    return {name, step, std::move(reply), false, nullptr, ""};
}

FaultCase Field(const char* name, std::function<void(HandshakePeer::Settings&)> fields,
                const char* check, int step = 1) {
    return {name,
            step,
            std::nullopt,
            false,
            std::move(fields),
            std::string("Handshake Failed: ") + check};
}

FaultCase LeafCase(const char* name, Leaf leaf) {
    return Field(
        name,
        [leaf](HandshakePeer::Settings& s) {
            s.cert = TestCerts::Shared().Pem(leaf);
            s.leaf = TestCerts::Shared().Certificate(leaf);
        },
        "certificate");
}

std::vector<FaultCase> Cases() {
    std::vector<FaultCase> cases;
    for (int step = 1; step <= 3; ++step) {
        cases.push_back(Transport("server error", step, Reply::Send(500, "busy")));
        cases.push_back(Transport("truncated reply", step, Reply::Truncate(400, "{\"data\":")));
        cases.push_back(Transport("reply not JSON", step, Reply::Send(200, "<html>")));
        cases.push_back(Transport("no reply", step, Reply::Stall()));
        cases.push_back({"error_message", step, std::nullopt, true, nullptr, "server says no"});
    }
    cases.push_back(Field(
        "digest sha1", [](auto& s) { s.digest = "sha1"; }, "digest"));
    cases.push_back(Field(
        "no digest", [](auto& s) { s.digest.reset(); }, "digest"));
    cases.push_back(Field(
        "empty cert", [](auto& s) { s.cert = ""; }, "certificate"));
    cases.push_back(Field(
        "cert not readable", [](auto& s) { s.cert = "bm90IGEgY2VydA=="; }, "certificate"));
    cases.push_back(LeafCase("expired leaf", Leaf::Expired));
    cases.push_back(LeafCase("leaf not yet valid", Leaf::NotYetValid));
    cases.push_back(LeafCase("leaf of an unknown CA", Leaf::UnknownCa));
    cases.push_back(LeafCase("leaf for another host", Leaf::OtherHost));
    cases.push_back(LeafCase("1024-bit RSA leaf", Leaf::Rsa1024));
    cases.push_back(LeafCase("EC leaf", Leaf::EcKey));
    cases.push_back(Field(
        "cipher without bits", [](auto& s) { s.cipher = "rc4"; }, "cipher"));
    cases.push_back(Field(
        "no cipher", [](auto& s) { s.cipher.reset(); }, "cipher"));
    cases.push_back(Field(
        "no finish", [](auto& s) { s.finish.reset(); }, "finish", 2));
    cases.push_back(Field(
        "empty finish", [](auto& s) { s.finish = ""; }, "finish", 2));
    return cases;
}

class CirrantHandshakeFaultTest
    : public HandshakeFixture,
      public ::testing::WithParamInterface<std::tuple<FaultCase, bool>> {};

TEST_P(CirrantHandshakeFaultTest, EndsOnceOfflineWithAnErrorAndAsksNoMore) {
    const auto& [c, initialised] = GetParam();
    HandshakePeer::Settings settings = TestCerts::Shared().PeerSettings();
    if (c.fields) c.fields(settings);
    HandshakePeer peer(backend, settings);
    if (c.transport) peer.FailStep(c.step, *c.transport);
    if (c.serverError) peer.ErrorAtStep(c.step, "server says no");

    if (initialised) {
        // After start-up, with an expired encryption in use and a call waiting for a key.
        Cirrant::SetInitialized(true);
        CirrantInternal::Encryption(std::make_shared<CirrantEncryption>("rc4-128"));
        EXPECT_TRUE(CallSecret("waiting"));
        EXPECT_EQ(core.StashedCallCount(), 1);
        EXPECT_TRUE(peer.Steps().empty());
    }
    Begin();
    ASSERT_TRUE(RunUntilEnded());
    const size_t asked = peer.Steps().size();
    EXPECT_EQ(peer.Steps().back(), c.step);

    EXPECT_TRUE(CirrantInternal::IsOffline());
    EXPECT_EQ(listener->offlineChanges, (std::vector<bool>{true}));
    EXPECT_EQ(responded, 1);
    if (initialised) {
        EXPECT_TRUE(listener->initializing.empty());
        EXPECT_EQ(core.StashedCallCount(), 1);
    } else {
        ASSERT_EQ(listener->initializing.size(), 1u);
        EXPECT_FALSE(listener->initializing[0].first);
        const std::optional<std::string>& error = listener->initializing[0].second;
        ASSERT_TRUE(error);
        if (c.error.empty())
            EXPECT_FALSE(error->empty());
        else
            EXPECT_EQ(*error, c.error);
    }

    // Neither replays nor later calls start another handshake.
    core.HandleStashedCalls();
    CallSecret("after");
    pump.RunFrames(30);
    EXPECT_EQ(peer.Steps().size(), asked);
    EXPECT_EQ(responded, 1);
    EXPECT_TRUE(peer.PlainCalls().empty());
    backend.Release();
}

INSTANTIATE_TEST_SUITE_P(EachStepEachFault, CirrantHandshakeFaultTest,
                         ::testing::Combine(::testing::ValuesIn(Cases()), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<FaultCase, bool>>& info) {
                             const FaultCase& c = std::get<0>(info.param);
                             std::string name =
                                 "Step" + std::to_string(c.step) + "_" + c.name +
                                 (std::get<1>(info.param) ? "_Initialised" : "_Starting");
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char ch) { return !std::isalnum(ch) && ch != '_'; }, '_');
                             return name;
                         });

}  // namespace
}  // namespace town::test
