// The backend library against the loopback peer with the game's modules and a player.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/peer/ActionPeer.h"
#include "app/peer/LoopbackBackend.h"
#include "backend/accounts/CirrantPlatform.h"
#include "backend/accounts/CirrantPlatformAndroid.h"
#include "backend/accounts/CirrantPlayerResolver.h"
#include "backend/core/Cirrant.h"
#include "backend/core/CirrantInternal.h"
#include "backend/core/CirrantInternalProperties.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantError.h"
#include "backend/transport/CirrantDelegate.h"
#include "backend/transport/CirrantDelegateArray.h"
#include "backend/transport/ZCWebQueue.h"
#include "foundation/MVUtils.h"
#include "platform/services/Clock.h"
#include "platform/services/DeviceFacts.h"
#include "platform/services/PhonePlugin.h"
#include "platform/services/Preferences.h"
#include "platform/services/SecureKeyStore.h"
#include "services/sync/KXJTCirrant.h"
#include "support/FakeClock.h"
#include "support/StaticStateGuard.h"
#include "support/TempFolder.h"

namespace town::test {

// Each OnComponentFinished as "<module> ok|fail[ <code> <text>]".
class BridgeListener : public CirrantDelegate {
  public:
    // The line is appended and lastData overwritten in the same call, so lastData belongs to the
    // last entry of heard and is null when that call carried no data. An error without text still
    // leaves its separator: module "m" failing with code 7 gives "m fail 7 ", with a trailing
    // space.
    void OnComponentFinished(bool success, const std::string& module, const ErrorPtr& error,
                             const DictionaryPtr& data, const ContextPtr&) override {
        std::string line = module + (success ? " ok" : " fail");
        if (error)
            line += " " + std::to_string(error->ErrorCode()) + " " + error->Error().value_or("");
        heard.push_back(line);
        lastData = data;
    }
    std::vector<std::string> heard;
    DictionaryPtr lastData;
};

// On fake time, in a temporary data folder; the library's process state is put back afterwards.
class BridgeCallsFixture : public TempFolderTest {
  protected:
    static constexpr const char* kGameId = "5f0c3a9e2b7d41c6a8e0f134";
    static constexpr const char* kToken = "tok-ada";

    // The saved members below are filled while the fixture is constructed, before SetUp runs, so
    // everything here may overwrite the library's process state and TearDown can still put it
    // back.
    void SetUp() override {
        TempFolderTest::SetUp();
        platform::Clock::SetSource(clock_);
        MVUtils::Init();
        platform::SecureKeyStore::SetKeyPath(temp_.Join("keys/install.key"));
        platform::Preferences::Reload();
        platform::Preferences::DeleteAll();
        platform::DeviceFacts::Overrides facts;
        facts.uniqueId = "engine-uid";
        platform::DeviceFacts::SetOverrides(facts);
        CirrantPlayerResolver::ForgetUsers();
        CirrantPlatform::Reset();
        platform::PhonePlugin::Reset();
        platform::PhonePlugin::SetAnswer(CirrantPlatformAndroid::kPluginClass, "Init", true);
        CirrantPlatform::Init(CirrantPlatformType::Android);
        CirrantInternalProperties::Settings(0);
        CirrantInternal::SetGameVersion({1, 2, 3});
        // Starting from a copy of the saved state keeps its other fields as the process had them;
        // the game id and the address of the loopback backend are what this fixture changes.
        CirrantInternal::StartState start = savedStart_;
        start.gameID = kGameId;
        start.webSdk = backend_.Url("/api");
        core_.RestoreStartState(start);
        // Empty call and module states go in before the modules are registered, so that the
        // registrations below land in the fresh state.
        core_.RestoreCallState({});
        core_.RestoreModuleState({});
        core_.RegisterModules();
        KXJTCirrant::RegisterModules();
        core_.CirrantData()->setValue(std::make_shared<CirrantValue>(kGameId), "gameId");
        Cirrant::SetInitialized(true);
        core_.RegisterDelegate(listener_);
    }
    // Connections are cleared first, while the fixture's state is still in place, and the saved
    // states go back after that. The clock source is released near the end, so the steps before it
    // still run on fake time.
    void TearDown() override {
        core_.WebQueue()->ClearConnections();
        for (const auto& registered : CirrantInternal::Delegate()->Modules())
            core_.UnregisterDelegate(registered);
        core_.UpdatePlayerData(std::make_shared<CirrantDictionary>(), true);
        core_.CirrantData()->removeObjectWithKey("gameId");
        core_.RestoreCallState(savedCalls_);
        core_.RestoreModuleState(savedModules_);
        core_.RestoreStartState(savedStart_);
        CirrantInternalProperties::Settings(savedProperties_);
        CirrantInternal::SetGameVersion(savedVersion_);
        KXJTCirrant::ResetCachedData();
        CirrantPlayerResolver::ForgetUsers();
        CirrantPlatform::Reset();
        platform::PhonePlugin::Reset();
        platform::DeviceFacts::Reset();
        platform::Preferences::DeleteAll();
        platform::Preferences::Reload();
        platform::SecureKeyStore::SetKeyPath("");
        platform::Clock::SetSource(nullptr);
        TempFolderTest::TearDown();
    }

    void SignIn() {
        // The player data is set directly instead of through a login call. The text becomes
        // {"tag":"ada01","userId":"u-ada","authToken":"tok-ada"}; kToken is spliced in raw, so it
        // must not contain a quote or a backslash.
        core_.UpdatePlayerData(
            std::make_shared<CirrantDictionary>(std::string(R"({"tag":"ada01","userId":"u-ada",)") +
                                                R"("authToken":")" + kToken + "\"}"),
            true);
    }
    // A context whose callbacks reach the listener alone.
    std::shared_ptr<CirrantContext> Heard(const char* name = "test") {
        auto context = std::make_shared<CirrantContext>(name);
        context->SetResponder(listener_);
        return context;
    }
    // Runs 0.1 s frames of the request queue until done() holds; false after 3000 frames or
    // 30 s of real time.
    bool RunUntil(const std::function<bool()>& done) {
        // The limit uses the steady clock because the fake clock moves by 0.1 s a frame whatever
        // the real time: 3000 frames are 300 s of game time.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (int frame = 0; frame < 3000; ++frame) {
            if (done()) return true;
            if (std::chrono::steady_clock::now() > limit) return false;
            // The short real sleep gives the loopback peer time to answer. Without it the fake
            // time could run far ahead of a reply that is still on its way.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            clock_->Advance(0.1);
            core_.WebQueue()->Update(0.1);
        }
        // The loop tests before a frame, so the effect of the last frame still needs this check.
        return done();
    }
    // The condition is evaluated once before a frame, so RunFrames(3) sees 3, 2 and 1, runs three
    // frames and stops on 0. Zero or a negative count runs none. The limits of RunUntil still
    // apply, and its result is dropped.
    void RunFrames(int frames) {
        int left = frames;
        RunUntil([&] { return left-- <= 0; });
    }
    // One frame may add several lines, hence >= and not ==. The count is the total since heard was
    // last empty, so a second wait in the same test must pass the larger total.
    bool RunUntilHeard(size_t n) {
        return RunUntil([&] { return listener_->heard.size() >= n; });
    }

    StaticStateGuard guard_;
    std::shared_ptr<FakeClock> clock_ = std::make_shared<FakeClock>();
    // Declared before the saved states because their initialisers call through it, and members are
    // initialised in declaration order.
    CirrantInternal& core_ = *CirrantInternal::instance();
    CirrantInternal::CallState savedCalls_ = core_.SaveCallState();
    CirrantInternal::ModuleState savedModules_ = core_.SaveModuleState();
    CirrantInternal::StartState savedStart_ = core_.SaveStartState();
    uint32_t savedProperties_ = CirrantInternalProperties::Settings();
    CirrantInternal::Version savedVersion_ = CirrantInternal::GameVersion();
    // The peer is built on the backend, so the backend must stay declared first; it is then also
    // destroyed after the peer.
    peer::LoopbackBackend backend_;
    peer::ActionPeer peer_{backend_};
    std::shared_ptr<BridgeListener> listener_ = std::make_shared<BridgeListener>();
};

}  // namespace town::test
