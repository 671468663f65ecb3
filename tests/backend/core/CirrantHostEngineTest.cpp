// The library on the engine: once started, the frame loop alone sends its requests and
// delivers their answers.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/peer/LoopbackPacer.h"
#include "backend/core/CirrantHost.h"
#include "backend/core/HandshakeFixture.h"
#include "backend/transport/ZCWebQueue.h"
#include "platform/engine/EngineHost.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/FileSystem.h"

namespace town::test {

using peer::HandshakePeer;
using peer::LoopbackBackend;
namespace {

class CirrantHostEngineTest : public HandshakeFixture {
  protected:
    CirrantHostEngineTest() { core.RestoreStartState({}); }
    ~CirrantHostEngineTest() override {
        CirrantInternalProperties::SetResourceReader(nullptr);
        core.RestoreStartState(savedStart_);
        core.RestoreModuleState(savedModules_);
        CirrantInternalProperties::CirrantDevelopmentURL = savedDevUrl_;
        CirrantInternalProperties::CirrantDevelopmentCDN = savedDevCdn_;
    }

    // The shipped configuration with its server address moved to the loopback server.
    void UseShippedConfiguration() {
        std::optional<std::string> shipped = platform::FileSystem::ReadAllText(
            TOWN_SOURCE_DIR "/content/Resources/Cirrant/CirrantPR.bytes");
        ASSERT_TRUE(shipped);
        std::string text = *shipped;
        const std::string shippedServer = "http://127.0.0.1:8080";
        for (size_t at = text.find(shippedServer); at != std::string::npos;
             at = text.find(shippedServer, at))
            text.replace(at, shippedServer.size(), backend.Url(""));
        CirrantInternalProperties::SetResourceReader([text] {
            return std::optional<std::vector<uint8_t>>(
                std::vector<uint8_t>(text.begin(), text.end()));
        });
    }

    CirrantInternal::StartState savedStart_ = core.SaveStartState();
    CirrantInternal::ModuleState savedModules_ = core.SaveModuleState();
    std::optional<std::string> savedDevUrl_ = CirrantInternalProperties::CirrantDevelopmentURL;
    std::optional<std::string> savedDevCdn_ = CirrantInternalProperties::CirrantDevelopmentCDN;
};

TEST_F(CirrantHostEngineTest, TheFrameLoopAloneSendsACallAndDeliversItsAnswer) {
    HandshakePeer peer(backend, TestCerts::Shared().PeerSettings());
    peer.SetPlainReply("{\"data\":{\"answer\":\"42\"}}");
    UseShippedConfiguration();
    platform::EngineHost host(std::make_shared<platform::FixedStepClock>(0.1));
    platform::SceneObject::Create("pacer")->AddComponent<peer::LoopbackPacer>();

    // The address keeper's start-up request, which is never enciphered.
    backend.Script("/api", LoopbackBackend::Reply::Send(200, "{\"data\":{}}"));
    core.Initialize("G1", listener, CirrantMode::Development);
    ASSERT_TRUE(core.Host()->sceneObject());
    EXPECT_EQ(core.Host()->sceneObject()->name(), "Cirrant");
    EXPECT_EQ(core.Host()->WebQueue(), core.WebQueue());
    EXPECT_TRUE(core.IsHandshakeRunning());

    ASSERT_EQ(host.Run(1), 1);
    // Pushed at frame 1, while the first handshake runs: it waits for the key, then goes.
    EXPECT_TRUE(CallSecret("frame1"));
    while (listener->Calls().empty() && host.engine().frameCount() < 20) host.Run(1);

    ASSERT_EQ(listener->Calls().size(), 1u) << "frames run: " << host.engine().frameCount();
    EXPECT_TRUE(listener->Calls()[0].success);
    EXPECT_EQ(CirrantValue::ToText(listener->Calls()[0].data->cirrantValue("answer")), "42");
    EXPECT_EQ(peer.Steps(), (std::vector<int>{1, 2, 3}));
    // Start-up's account resolution sends its own calls beside this one.
    std::vector<HandshakePeer::PlainCall> secret;
    for (const auto& call : peer.PlainCalls())
        if (call.name == kSecret) secret.push_back(call);
    ASSERT_EQ(secret.size(), 1u);
    EXPECT_NE(secret[0].request.find("\"frame1\""), std::string::npos);
    ASSERT_EQ(listener->initializing.size(), 1u);
    EXPECT_TRUE(listener->initializing[0].first);
}

}  // namespace
}  // namespace town::test
