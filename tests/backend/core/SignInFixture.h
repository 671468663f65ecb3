// The core started against the action peer on fake time, secure communication off, in a
// temporary data folder; hears every sign-in callback and restores the process state.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/peer/ActionPeer.h"
#include "app/peer/LoopbackBackend.h"
#include "backend/accounts/CirrantPlatform.h"
#include "backend/accounts/CirrantPlatformAndroid.h"
#include "backend/accounts/CirrantPlayer.h"
#include "backend/accounts/CirrantPlayerResolver.h"
#include "backend/accounts/CirrantTime.h"
#include "backend/core/Cirrant.h"
#include "backend/core/CirrantDebug.h"
#include "backend/core/CirrantInternal.h"
#include "backend/core/CirrantInternalProperties.h"
#include "backend/data/CirrantContext.h"
#include "backend/data/CirrantError.h"
#include "backend/support/BackendPump.h"
#include "backend/transport/BackendTestState.h"
#include "backend/transport/CirrantDelegate.h"
#include "foundation/MVUtils.h"
#include "platform/services/PhonePlugin.h"
#include "platform/services/Preferences.h"
#include "platform/services/SecureKeyStore.h"
#include "support/StaticStateGuard.h"
#include "support/TempFolder.h"

namespace town::test {

using peer::ActionPeer;
using peer::LoopbackBackend;

// Each callback as one line: its name, "ok" or "fail", and the error's code and text.
class SignInListener : public CirrantDelegate {
  public:
    static std::string Outcome(bool success, const ErrorPtr& error) {
        std::string line = success ? "ok" : "fail";
        if (error)
            line += " " + std::to_string(error->ErrorCode()) + " " + error->Error().value_or("");
        return line;
    }
    void InternetStateChange(bool state) override {
        heard.push_back(std::string("InternetStateChange ") + (state ? "true" : "false"));
    }
    void OnAuthorize(bool success, const ErrorPtr& error, const std::shared_ptr<CirrantPlayer>&,
                     const ContextPtr&) override {
        heard.push_back("OnAuthorize " + Outcome(success, error));
    }
    void OnLookupUser(bool success, const ErrorPtr& error, const ContextPtr&) override {
        heard.push_back("OnLookupUser " + Outcome(success, error));
    }
    void OnGenerateUserName(bool success, const ErrorPtr& error, const std::string& nextTag,
                            const ContextPtr&) override {
        heard.push_back("OnGenerateUserName " + Outcome(success, error) + " [" + nextTag + "]");
    }
    void OnRegisterUser(bool success, const ErrorPtr& error, const std::shared_ptr<CirrantPlayer>&,
                        const ContextPtr&) override {
        heard.push_back("OnRegisterUser " + Outcome(success, error));
    }
    void OnDeviceRegistered(bool success, const ErrorPtr& error, const ContextPtr&) override {
        heard.push_back("OnDeviceRegistered " + Outcome(success, error));
    }
    void OnRetrieveInvitationCode(bool success, const ErrorPtr& error,
                                  const std::string& code) override {
        heard.push_back("OnRetrieveInvitationCode " + Outcome(success, error) + " [" + code + "]");
    }
    void OnServerTimeUpdated(bool success, const ErrorPtr& error, int64_t timestamp,
                             const ContextPtr&) override {
        heard.push_back("OnServerTimeUpdated " + Outcome(success, error) + " [" +
                        std::to_string(timestamp) + "]");
    }
    void OnPlayerConflict(const std::shared_ptr<CirrantPlayerResolver>& resolver,
                          const PlayerDataPtr& platform, const PlayerDataPtr& last,
                          const PlayerDataPtr& device, const ContextPtr&) override {
        auto tag = [](const PlayerDataPtr& r) { return r ? r->cirrantTag : std::string("none"); };
        heard.push_back("OnPlayerConflict " + tag(platform) + " " + tag(last) + " " + tag(device));
        if (onConflict) onConflict(resolver, platform, last, device);
    }
    std::function<void(const std::shared_ptr<CirrantPlayerResolver>&, const PlayerDataPtr&,
                       const PlayerDataPtr&, const PlayerDataPtr&)>
        onConflict;
    std::vector<std::string> heard;
};

class SignInFixture : public TempFolderTest {
  protected:
    static constexpr int64_t kPeerTime = 1'750'000'000;
    static constexpr const char* kDeviceID = "dev-this";

    void SetUp() override {
        TempFolderTest::SetUp();
        MVUtils::Init();
        platform::SecureKeyStore::SetKeyPath(temp_.Join("keys/install.key"));
        platform::Preferences::Reload();
        platform::Preferences::DeleteAll();
        CirrantPlayerResolver::ForgetUsers();
        CirrantDebug::Reset();
        // The shim a Linux build runs.
        CirrantPlatform::Reset();
        platform::PhonePlugin::Reset();
        platform::PhonePlugin::SetAnswer(CirrantPlatformAndroid::kPluginClass, "Init", true);
        platform::PhonePlugin::SetAnswer(CirrantPlatformAndroid::kPluginClass, "GetAndroidID",
                                         std::string(kDeviceID));
        CirrantPlatform::Init(CirrantPlatformType::Android);
        CirrantInternalProperties::Settings(0);
        CirrantInternal::WEB_SDK = backend.Url("/api");
        CirrantInternal::SetGameVersion({1, 2, 3});
        core.RestoreCallState({});
        core.RestoreModuleState({});
        core.RegisterModules();
        CirrantTime::Register();
        core.CirrantData()->setValue(std::make_shared<CirrantValue>("G1"), "gameId");
        Cirrant::SetInitialized(true);
        CirrantPlayer::ValidCredentials = false;
        if (!core.Player()) core.UpdatePlayerData(std::make_shared<CirrantDictionary>(), true);
        // The player object outlives each test, and a library start in an earlier one may have
        // let it save credentials.
        core.Player()->CanSaveUserCredentials(false);
        core.RegisterDelegate(listener);
        peer.SetServerTime(kPeerTime);
    }
    void TearDown() override {
        core.WebQueue()->ClearConnections();
        core.RestoreCallState(savedCalls_);
        core.RestoreModuleState(savedModules_);
        core.CirrantData()->removeObjectWithKey("gameId");
        Cirrant::SetInitialized(savedInitialized_);
        CirrantInternalProperties::Settings(savedSettings_);
        CirrantInternal::SetGameVersion(savedVersion_);
        CirrantPlayer::ValidCredentials = false;
        CirrantPlayerResolver::ForgetUsers();
        CirrantDebug::Reset();
        CirrantPlatform::Reset();
        platform::PhonePlugin::Reset();
        platform::Preferences::DeleteAll();
        platform::Preferences::Reload();
        platform::SecureKeyStore::SetKeyPath("");
        TempFolderTest::TearDown();
    }

    // The player signed in with that account's data.
    void SignedIn(const ActionPeer::Account& account) {
        peer.AddAccount(account);
        core.UpdatePlayerData(std::make_shared<CirrantDictionary>(
                                  "{\"tag\":\"" + account.tag + "\",\"userId\":\"" +
                                  account.userId + "\",\"password\":\"" + account.password +
                                  "\",\"authToken\":\"" + account.authToken + "\"}"),
                              true);
    }
    // Runs frames until n callbacks were heard and the queue is idle.
    bool RunUntilHeard(size_t n, int maxFrames = 3000) {
        return pump.RunUntil([&] { return listener->heard.size() >= n; }, maxFrames, 30.0);
    }
    // Runs frames until the peer has had n requests.
    bool RunUntilRequests(size_t n, int maxFrames = 3000) {
        return pump.RunUntil([&] { return peer.Names().size() >= n; }, maxFrames, 30.0);
    }
    std::string UserInfo(const char* key) const {
        auto value = core.Player()->GetUserInfo(key);
        return CirrantValue::ToText(value).value_or("(none)");
    }

    // The request text equals tests/backend/fixtures/requests/<name>.txt; with
    // TOWN_WRITE_GOLDENS set the file is written instead (to be checked by hand).
    static void ExpectGolden(const std::string& name, const std::string& text) {
        const std::string path =
            std::string(TOWN_SOURCE_DIR) + "/tests/backend/fixtures/requests/" + name + ".txt";
        if (std::getenv("TOWN_WRITE_GOLDENS")) {
            std::ofstream(path, std::ios::binary) << text;
            return;
        }
        std::ifstream in(path, std::ios::binary);
        std::stringstream golden;
        golden << in.rdbuf();
        EXPECT_EQ(text, golden.str()) << name;
    }

    StaticStateGuard guard_;
    CirrantInternal& core = *CirrantInternal::instance();
    BackendTestState state;
    uint32_t savedSettings_ = CirrantInternalProperties::Settings();
    CirrantInternal::CallState savedCalls_ = core.SaveCallState();
    CirrantInternal::ModuleState savedModules_ = core.SaveModuleState();
    bool savedInitialized_ = Cirrant::IsInitialized();
    CirrantInternal::Version savedVersion_ = CirrantInternal::GameVersion();
    LoopbackBackend backend;
    ActionPeer peer{backend};
    std::shared_ptr<SignInListener> listener = std::make_shared<SignInListener>();
    BackendPump pump{state.Clock(), [this](double seconds) { core.WebQueue()->Update(seconds); }};
};

}  // namespace town::test
