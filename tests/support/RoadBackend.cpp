#include "support/RoadBackend.h"

#include <cstdint>
#include <typeinfo>
#include <utility>

#include "app/peer/PeerState.h"
#include "backend/accounts/CirrantLoginType.h"
#include "backend/accounts/CirrantPlayer.h"
#include "backend/core/Cirrant.h"
#include "backend/core/CirrantDebug.h"
#include "backend/core/CirrantInternalProperties.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/transport/ZCWebQueue.h"
#include "platform/services/FileSystem.h"
#include "services/sync/KXAuth.h"

namespace town::test {

namespace {

// Port 1 is reserved and never served on loopback: each call is refused at once.
constexpr const char* kNobody = "http://127.0.0.1:1";

// Plain requests, and only the services the start-up road needs.
std::string LibraryConfig(const std::string& api, const std::string& cdn) {
    std::string config = "{";
    for (const char* mode : {"Dev", "QA", "Production"})
        config += std::string("\"Cirrant") + mode + "URL\": \"" + api + "\", \"Cirrant" + mode +
                  "CDN\": \"" + cdn + "\", ";
    return config +
           "\"SecureCommunication\": 0, \"AddressKeeper\": 0, \"Versions\": 0, \"ServerTime\": 0,"
           " \"AdServer\": 0, \"Analytics\": 0, \"LoginOnInitialize\": 0}";
}

// The one player object of the process, as a new process has it; earlier tests may have signed
// it in, gone offline or let it save credentials.
void ForgetPlayer(CirrantInternal& core) {
    const std::shared_ptr<CirrantPlayer>& player = core.Player();
    if (player) {
        player->SetUserData(std::make_shared<CirrantDictionary>(), true);
        player->CanSaveUserCredentials(false);
        player->IsLocalAuthorized(false);
        player->SetLoginType(CirrantLoginType::Device);
    }
    core.ClearOfflineMode();
    // The library keeps one delegate of a class: a session's authentication object left by an
    // earlier test would stand in for the road's own.
    core.UnregisterDelegate(typeid(KXAuth));
}

}  // namespace

RoadBackend::RoadBackend(const std::optional<Tables>& tables)
    : savedStart_(core_.SaveStartState()),
      savedCalls_(core_.SaveCallState()),
      savedModules_(core_.SaveModuleState()),
      savedProperties_(CirrantInternalProperties::Settings()),
      savedDevUrl_(CirrantInternalProperties::CirrantDevelopmentURL),
      savedDevCdn_(CirrantInternalProperties::CirrantDevelopmentCDN),
      savedVersion_(CirrantInternal::GameVersion()),
      savedInitialized_(Cirrant::IsInitialized()) {
    device_.emplace(keys_.Join("install.key"), kDeviceID);
    CirrantDebug::Reset();
    // A new process: the library starts afresh with the road's first sign-in.
    core_.RestoreStartState({});
    core_.RestoreCallState({});
    core_.RestoreModuleState({});
    Cirrant::SetInitialized(false);
    ForgetPlayer(core_);
    KXAuth::campaigns = nullptr;
    std::string base = kNobody;
    if (tables) {
        server_ = std::make_unique<peer::LoopbackBackend>();
        peer_ = std::make_unique<peer::ActionPeer>(*server_);
        peer_->LoadTables(std::string(TOWN_SOURCE_DIR) + "/content/Peer");
        for (const peer::ActionPeer::Account& account : tables->accounts)
            peer_->AddAccount(account);
        if (!tables->saves.empty()) {
            // The peer takes saved sessions with its state; the accounts stay as added.
            Json state{{"accounts", Json::array()}, {"sessions", tables->saves}};
            for (const peer::ActionPeer::Account& a : peer_->Accounts())
                state["accounts"].push_back({{"tag", a.tag},
                                             {"password", a.password},
                                             {"userId", a.userId},
                                             {"authToken", a.authToken},
                                             {"deviceId", a.deviceId}});
            platform::FileSystem::CreateDirectory(keys_.Join("peer"));
            peer::PeerState::Save(keys_.Join("peer"), state);
            peer_->KeepStateIn(keys_.Join("peer"));
        }
        if (!tables->manifest.is_null()) {
            content_ = std::make_unique<peer::ContentPeer>(*server_);
            content_->SetManifest(tables->manifest);
        }
        base = "http://127.0.0.1:" + std::to_string(server_->Port());
    }
    const std::string config = LibraryConfig(base + "/api", base + "/cdn/");
    CirrantInternalProperties::SetResourceReader([config] {
        return std::optional<std::vector<uint8_t>>(
            std::vector<uint8_t>(config.begin(), config.end()));
    });
}

RoadBackend::~RoadBackend() {
    core_.WebQueue()->ClearConnections();
    // No request reaches the peer once the library is put back.
    if (server_) server_->Stop();
    core_.RestoreCallState(savedCalls_);
    core_.RestoreModuleState(savedModules_);
    core_.RestoreStartState(savedStart_);
    ForgetPlayer(core_);
    Cirrant::SetInitialized(savedInitialized_);
    CirrantInternalProperties::SetResourceReader(nullptr);
    CirrantInternalProperties::Settings(savedProperties_);
    CirrantInternalProperties::CirrantDevelopmentURL = savedDevUrl_;
    CirrantInternalProperties::CirrantDevelopmentCDN = savedDevCdn_;
    CirrantInternal::SetGameVersion(savedVersion_);
    CirrantDebug::Reset();
    KXAuth::campaigns = nullptr;
    device_.reset();
}

std::optional<RoadBackend::Tables> RoadBackend::FromScript(const std::string& json) {
    const Json value = Json::parse(json);
    if (!value.is_object()) return std::nullopt;
    Tables tables;
    if (value.contains("accounts"))
        for (const Json& a : value["accounts"])
            tables.accounts.push_back({a.value("tag", ""), a.value("password", ""),
                                       a.value("userId", ""), a.value("authToken", ""),
                                       a.value("deviceId", "")});
    if (value.contains("saves"))
        for (const Json& s : value["saves"]) tables.saves.push_back(s);
    if (value.contains("manifest")) tables.manifest = value["manifest"];
    return tables;
}

}  // namespace town::test
