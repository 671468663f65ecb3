// The core with the handshake steps on fake time against a local peer; restores its state.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/peer/HandshakePeer.h"
#include "app/peer/LoopbackBackend.h"
#include "backend/core/Cirrant.h"
#include "backend/core/CirrantHandshakeCrypto.h"
#include "backend/core/CirrantHandshakeFinishKeyModule.h"
#include "backend/core/CirrantHandshakeGetKeyModule.h"
#include "backend/core/CirrantHandshakeTestKeyModule.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantError.h"
#include "backend/support/BackendPump.h"
#include "backend/support/TestCerts.h"
#include "backend/transport/BackendTestState.h"
#include "backend/transport/CirrantDelegate.h"
#include "backend/transport/CirrantModule.h"
#include "platform/services/Random.h"

namespace town::test {

using peer::HandshakePeer;
using peer::LoopbackBackend;

// Hears the fan-out's start-up, offline and per-call reports.
class HandshakeListener : public CirrantDelegate {
  public:
    struct Finished {
        bool success;
        std::string module;
        std::optional<std::string> error;
        DictionaryPtr data;
        ContextPtr context;
    };

    void InternetStateChange(bool state) override { offlineChanges.push_back(state); }
    void OnInitializing(bool success, const ErrorPtr& error, const DictionaryPtr&) override {
        initializing.push_back({success, CirrantError::ToText(error)});
        if (throwOnInitializing) throw std::runtime_error("listener fault");
    }
    void OnComponentFinished(bool success, const std::string& module, const ErrorPtr& error,
                             const DictionaryPtr& data, const ContextPtr& context) override {
        finished.push_back({success, module, CirrantError::ToText(error), data, context});
    }
    // Reports of modules other than the handshake steps.
    std::vector<Finished> Calls() const {
        std::vector<Finished> calls;
        for (const auto& f : finished)
            if (!f.module.starts_with("handshake_pt")) calls.push_back(f);
        return calls;
    }

    std::vector<bool> offlineChanges;
    std::vector<std::pair<bool, std::optional<std::string>>> initializing;
    std::vector<Finished> finished;
    bool throwOnInitializing = false;
};

// A module whose requests are enciphered.
class SecretModule : public CirrantModule {
  public:
    explicit SecretModule(std::string name, bool throws = false)
        : name_(std::move(name)), throws_(throws) {
        encryptedCall = true;
    }
    std::string ModuleName() override { return name_; }
    void CallModule(const DictionaryPtr& data, const DictionaryPtr& callData,
                    const ContextPtr& context) override {
        if (throws_) throw std::runtime_error("module fault");
        CirrantModule::CallModule(data, callData, context);
    }

  private:
    std::string name_;
    bool throws_;
};

class HandshakeFixture : public ::testing::Test {
  protected:
    static constexpr const char* kSecret = "coreTestSecret";
    static constexpr const char* kThrows = "coreTestSecretThrows";

    HandshakeFixture() {
        RegisterOnce();
        CirrantInternalProperties::LoginOnInitialize(false);
        CirrantInternalProperties::ForceOfflineModeUser(false);
        CirrantInternalProperties::SecureCommunication(true);
        CirrantInternal::WEB_SDK = backend.Url("/api");
        CirrantHandshakeCrypto::SetTrustAnchors(TestCerts::Shared().CaPem());
        Cirrant::SetInitialized(false);
        core.RestoreCallState({});
        CirrantEncryption::SetSID(std::nullopt);
        CirrantInternal::Encryption(nullptr);
        core.CirrantData()->setValue(std::make_shared<CirrantValue>("G1"), "gameId");
        platform::Random::Shared().Seed(7);
        core.RegisterDelegate(listener);
    }

    ~HandshakeFixture() override {
        core.WebQueue()->ClearConnections();
        core.RestoreCallState(savedCalls_);
        core.CirrantData()->removeObjectWithKey("gameId");
        CirrantHandshakeCrypto::SetTrustAnchors(savedAnchors_);
        Cirrant::SetInitialized(savedInitialized_);
        platform::Random::Shared() = savedRandom_;
        CirrantInternalProperties::Settings(savedSettings_);
    }

    static void RegisterOnce() {
        static const bool done = [] {
            CirrantInternal& core = *CirrantInternal::instance();
            core.RegisterModule(std::make_shared<CirrantHandshakeGetKeyModule>());
            core.RegisterModule(std::make_shared<CirrantHandshakeTestKeyModule>());
            core.RegisterModule(std::make_shared<CirrantHandshakeFinishKeyModule>());
            core.RegisterModule(std::make_shared<SecretModule>(kSecret));
            core.RegisterModule(std::make_shared<SecretModule>(kThrows, true));
            return true;
        }();
        (void)done;
    }

    // A call of the enciphering module with {"n": n}.
    bool CallSecret(const std::string& n, const char* module = kSecret) {
        auto data = std::make_shared<CirrantDictionary>();
        data->addValue(std::make_shared<CirrantValue>(n), "n");
        return core.CallModule(module, data, std::make_shared<CirrantContext>(n.c_str()));
    }

    // Starts a handshake whose responder counts into responded.
    void Begin() {
        core.BeginHandshake([this](const std::shared_ptr<CirrantContext>&) { ++responded; });
    }

    bool RunUntilEnded(int maxFrames = 2000) {
        return pump.RunUntil([&] { return responded > 0 && !core.IsHandshakeRunning(); }, maxFrames,
                             30.0);
    }

    // Moves the fake clock to seconds after the key in use was set.
    void AtKeyAge(double seconds) {
        const auto& encryption = CirrantInternal::Encryption();
        ASSERT_TRUE(encryption);
        state.Clock().SetUtcTicks(encryption->KeyDateStamp() +
                                  static_cast<int64_t>(seconds * platform::Clock::kTicksPerSecond));
    }

    // A full successful handshake as start-up's, leaving the library initialised.
    void StartUp() {
        Begin();
        ASSERT_TRUE(RunUntilEnded());
        ASSERT_EQ(listener->initializing.size(), 1u);
        ASSERT_TRUE(listener->initializing[0].first);
        responded = 0;
    }

    CirrantInternal& core = *CirrantInternal::instance();
    BackendTestState state;
    uint32_t savedSettings_ = CirrantInternalProperties::Settings();
    CirrantInternal::CallState savedCalls_ = core.SaveCallState();
    std::optional<std::string> savedAnchors_ = CirrantHandshakeCrypto::TrustAnchors();
    bool savedInitialized_ = Cirrant::IsInitialized();
    platform::Random savedRandom_ = platform::Random::Shared();
    LoopbackBackend backend;
    std::shared_ptr<HandshakeListener> listener = std::make_shared<HandshakeListener>();
    BackendPump pump{state.Clock(), [this](double seconds) { core.WebQueue()->Update(seconds); }};
    int responded = 0;
};

}  // namespace town::test
