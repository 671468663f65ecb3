/*
 * Gives a test a backend of its own by resetting the process-wide library, then either serving it
 * from loopback peers filled with the given tables or refusing every request. The constructor
 * notes the library's state, resets it, builds one of the two backends and last points the
 * library's config at it. Restart repeats only the reset, against the same backend. The destructor
 * first stops traffic and then puts the noted state back, so the order of its steps matters.
 */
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
#include "backend/services/CirrantAnalytics.h"
#include "backend/transport/ZCWebQueue.h"
#include "platform/services/FileSystem.h"
#include "services/sync/KXAuth.h"
#include "support/RefusingHttpClient.h"

namespace town::test {

namespace {

// Port 1 is reserved and never served on loopback; offline no request leaves the process.
constexpr const char* kNobody = "http://127.0.0.1:1";

// The one player object of the process, as a new process has it; earlier tests may have signed
// it in, gone offline or let it save credentials.
void ForgetPlayer(CirrantInternal& core) {
    // The player object itself is kept and emptied in place, so whoever holds it sees the cleared
    // state.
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

// The initialized flag and the analytics object are noted in the initializer list, because the
// body clears the flag and resets the modules.
RoadBackend::RoadBackend(const std::optional<Tables>& tables, const std::string& deviceId)
    : savedInitialized_(Cirrant::IsInitialized()), savedAnalytics_(core_.Analytics()) {
    // An empty keyFile counts as none given; the key then lies in this object's own folder.
    device_.emplace(
        tables && !tables->keyFile.empty() ? tables->keyFile : keys_.Join("install.key"), deviceId);
    // A new process: the library starts afresh with the road's first sign-in.
    StartLibraryAfresh();
    ForgetPlayer(core_);
    // Having tables at all decides the mode: even empty ones start a server, while none leaves
    // this address in place.
    std::string base = kNobody;
    if (tables) {
        // Every peer is built on the server, so it has to exist first.
        server_ = std::make_unique<peer::LoopbackBackend>();
        peer_ = std::make_unique<peer::ActionPeer>(*server_);
        peer_->LoadTables(std::string(TOWN_SOURCE_DIR) + "/content/Peer");
        social_ = std::make_unique<peer::SocialNetworkPeer>(*server_);
        social_->LoadTables(std::string(TOWN_SOURCE_DIR) + "/content/Peer");
        for (const peer::ActionPeer::Account& account : tables->accounts)
            peer_->AddAccount(account);
        // A null table is not passed on, which leaves the peer with what LoadTables gave it.
        if (!tables->events.is_null()) peer_->SetEvents(tables->events);
        if (!tables->dailyBonus.is_null()) peer_->SetDailyBonus(tables->dailyBonus);
        if (!tables->liveEvents.is_null()) peer_->SetLiveEvents(tables->liveEvents);
        if (!tables->saves.empty()) {
            // The peer takes saved sessions with its state; the accounts stay as added.
            Json state{{"accounts", Json::array()}, {"sessions", tables->saves}};
            // The accounts are copied into the state from the peer, so those added above are part
            // of what is saved.
            for (const peer::ActionPeer::Account& a : peer_->Accounts())
                state["accounts"].push_back({{"tag", a.tag},
                                             {"password", a.password},
                                             {"userId", a.userId},
                                             {"authToken", a.authToken},
                                             {"deviceId", a.deviceId}});
            // The folder and the saved state must be there before the peer is told to keep its
            // state in it.
            platform::FileSystem::CreateDirectory(keys_.Join("peer"));
            peer::PeerState::Save(keys_.Join("peer"), state);
            peer_->KeepStateIn(keys_.Join("peer"));
        }
        // After the saved state, which brings profiles of its own.
        if (tables->profiles.is_object())
            for (const auto& [userId, profile] : tables->profiles.items())
                peer_->SetProfile(userId, profile);
        // Whether this peer exists also decides the "Versions" switch in the config below.
        if (!tables->manifest.is_null()) {
            content_ = std::make_unique<peer::ContentPeer>(*server_);
            content_->SetManifest(tables->manifest);
        }
        base = "http://127.0.0.1:" + std::to_string(server_->Port());
    } else {
        // Offline every call is refused in the frame that makes it, in every run alike.
        savedClient_ = platform::HttpClient::Instance();
        platform::HttpClient::SetInstance(std::make_shared<RefusingHttpClient>());
    }
    UseLibraryConfig(LibraryConfig(base + "/api", base + "/cdn/", content_ != nullptr,
                                   tables && tables->analytics));
}

std::string RoadBackend::Url(const std::string& path) const {
    return server_ ? server_->Url(path) : kNobody + path;
}

// Acts as a relaunch of the game: connections are dropped before the state under them is reset,
// while the peers, their accounts and the config reader stay as they are.
void RoadBackend::Restart() {
    core_.WebQueue()->ClearConnections();
    StartLibraryAfresh();
    ForgetPlayer(core_);
}

// Empty states stand for a library that has not run yet. The campaigns pointer is static and would
// otherwise carry over from the previous run.
void RoadBackend::StartLibraryAfresh() {
    CirrantInternal& core = *CirrantInternal::instance();
    CirrantDebug::Reset();
    core.RestoreStartState({});
    core.RestoreCallState({});
    core.RestoreModuleState({});
    Cirrant::SetInitialized(false);
    KXAuth::campaigns = nullptr;
}

// All three modes get the same addresses, so the backend is reached whichever one the library runs
// in; "QA", for example, yields "CirrantQAURL" and "CirrantQACDN". The addresses are inserted
// unescaped and so must hold no quotes or backslashes.
std::string RoadBackend::LibraryConfig(const std::string& api, const std::string& cdn,
                                       bool versions, bool analytics) {
    std::string config = "{";
    for (const char* mode : {"Dev", "QA", "Production"})
        config += std::string("\"Cirrant") + mode + "URL\": \"" + api + "\", \"Cirrant" + mode +
                  "CDN\": \"" + cdn + "\", ";
    return config + "\"SecureCommunication\": 0, \"AddressKeeper\": 0, \"Versions\": " +
           (versions ? "1" : "0") + ", \"ServerTime\": 0, \"AdServer\": 0, \"Analytics\": " +
           (analytics ? "1, \"AnalyticsBufferSize\": 1048576" : "0") +
           ", \"LoginOnInitialize\": 0}";
}

void RoadBackend::UseLibraryConfig(const std::string& config) {
    // The reader captures its own copy of the text, since it stays installed after this call
    // returns.
    CirrantInternalProperties::SetResourceReader([config] {
        return std::optional<std::vector<uint8_t>>(
            std::vector<uint8_t>(config.begin(), config.end()));
    });
}

// Connections go before the server stops, and the real client returns only after that, so no
// request of this run goes out through it.
RoadBackend::~RoadBackend() {
    core_.WebQueue()->ClearConnections();
    // No request reaches the peer once the library is put back.
    if (server_) server_->Stop();
    if (savedClient_) platform::HttpClient::SetInstance(savedClient_);
    saved_.Restore();
    // Only an analytics object that came with this run is shut down; the earlier one is put back
    // still running.
    if (core_.Analytics() && core_.Analytics() != savedAnalytics_) core_.Analytics()->Shutdown();
    core_.Analytics(savedAnalytics_);
    // The player is emptied rather than restored, so the next test starts without this one's
    // sign-in.
    ForgetPlayer(core_);
    Cirrant::SetInitialized(savedInitialized_);
    device_.reset();
}

// Takes its copies on construction, so it must be made before anything changes the library.
RoadBackend::SavedLibrary::SavedLibrary()
    : start_(CirrantInternal::instance()->SaveStartState()),
      calls_(CirrantInternal::instance()->SaveCallState()),
      modules_(CirrantInternal::instance()->SaveModuleState()),
      properties_(CirrantInternalProperties::Settings()),
      devUrl_(CirrantInternalProperties::CirrantDevelopmentURL),
      devCdn_(CirrantInternalProperties::CirrantDevelopmentCDN),
      version_(CirrantInternal::GameVersion()) {}

void RoadBackend::SavedLibrary::Restore() const {
    CirrantInternal& core = *CirrantInternal::instance();
    core.RestoreCallState(calls_);
    core.RestoreModuleState(modules_);
    core.RestoreStartState(start_);
    // Drops the run's config reader before the settings and addresses it may have supplied are
    // overwritten with the saved ones.
    CirrantInternalProperties::SetResourceReader(nullptr);
    CirrantInternalProperties::Settings(properties_);
    CirrantInternalProperties::CirrantDevelopmentURL = devUrl_;
    CirrantInternalProperties::CirrantDevelopmentCDN = devCdn_;
    CirrantInternal::SetGameVersion(version_);
    // The debug state and the campaigns have no saved copy; they are cleared, not restored.
    CirrantDebug::Reset();
    KXAuth::campaigns = nullptr;
}

// JSON that is no object, such as null, gives no tables and so the offline mode; {} gives empty
// tables and so a server without added accounts.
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
    // Each pair points at a field of tables, so the assignment fills it directly; an absent key
    // leaves the field as it was made.
    for (auto [key, table] :
         {std::pair{"events", &tables.events}, std::pair{"dailyBonus", &tables.dailyBonus},
          std::pair{"liveEvents", &tables.liveEvents}, std::pair{"profiles", &tables.profiles}})
        if (value.contains(key)) *table = value[key];
    tables.analytics = value.value("analytics", false);
    tables.keyFile = value.value("key_file", std::string());
    return tables;
}

}  // namespace town::test
