#include "services/sync/ScriptBackend.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "app/peer/LoopbackPacer.h"
#include "app/peer/PeerWiring.h"
#include "backend/accounts/CirrantPlayer.h"
#include "backend/core/Cirrant.h"
#include "backend/core/CirrantDebug.h"
#include "backend/core/CirrantHandshakeCrypto.h"
#include "backend/core/CirrantInternalProperties.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Player.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/Clock.h"
#include "platform/services/FileSystem.h"
#include "services/sync/KXAuth.h"
#include "services/sync/KXGamePersister.h"
#include "services/sync/KXJTCirrant.h"
#include "services/sync/KXSettings.h"
#include "services/sync/KXWebFileServer.h"
#include "session/Session.h"
#include "session/SessionSync.h"
#include "support/QualitySettingsState.h"
#include "support/RoadBackend.h"
#include "support/TownScript.h"

namespace town::test {

namespace {

using platform::FileSystem;
// Unordered: the library's dictionaries need not keep the order of keys.
using Tree = nlohmann::json;
using P = CirrantInternalProperties;

std::string Source(const std::string& relative) {
    return std::string(TOWN_SOURCE_DIR) + "/" + relative;
}

// The action's name of one line of the peer's log ("name {data}"); a custom query is named by
// the game's module it carries.
std::string LineName(const std::string& line) {
    const std::string name = line.substr(0, line.find(' '));
    if (name != "customQuery" && name != "customQuery2") return name;
    const Tree data = Tree::parse(line.substr(name.size()), nullptr, false);
    return data.is_object() && data.contains("queryService") && data["queryService"].is_string()
               ? data["queryService"].get<std::string>()
               : name;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
}

}  // namespace

// The library's process-wide state that a start changes, as it was before the script.
struct ScriptBackend::Saved {
    CirrantInternal& core = *CirrantInternal::instance();
    CirrantInternal::StartState start = core.SaveStartState();
    CirrantInternal::CallState calls = core.SaveCallState();
    CirrantInternal::ModuleState modules = core.SaveModuleState();
    std::shared_ptr<CirrantVersions> versions = core.Versions();
    std::string language = core.CirrantLanguage();
    CirrantInternal::Version version = CirrantInternal::GameVersion();
    uint32_t properties = P::Settings();
    bool loaded = P::IsLoaded;
    std::vector<std::optional<std::string>> addresses = {
        P::CirrantTestingURL, P::CirrantDevelopmentURL, P::CirrantProductionURL,
        P::CirrantTestingCDN, P::CirrantDevelopmentCDN, P::CirrantProductionCDN};
    std::optional<std::string> anchors = CirrantHandshakeCrypto::TrustAnchors();
    bool initialized = Cirrant::IsInitialized();
    std::optional<DateTime> lastSave = KXWebFileServer::LastSuccessfulSave;
    QualitySettingsState quality;

    void Restore() {
        core.RestoreCallState(calls);
        core.RestoreModuleState(modules);
        core.Versions(versions);
        core.RestoreStartState(start);
        core.CirrantLanguage(language);
        CirrantInternal::SetGameVersion(version);
        peer::PeerWiring::Reset();
        CirrantHandshakeCrypto::SetTrustAnchors(anchors);
        P::Settings(properties);
        P::IsLoaded = loaded;
        std::optional<std::string>* texts[] = {&P::CirrantTestingURL,     &P::CirrantDevelopmentURL,
                                               &P::CirrantProductionURL,  &P::CirrantTestingCDN,
                                               &P::CirrantDevelopmentCDN, &P::CirrantProductionCDN};
        for (size_t i = 0; i < addresses.size(); ++i) *texts[i] = addresses[i];
        Cirrant::SetInitialized(initialized);
        KXWebFileServer::LastSuccessfulSave = lastSave;
        quality.Restore();
    }
};

ScriptBackend::ScriptBackend() : saved_(std::make_unique<Saved>()) {
    RoadBackend::StartLibraryAfresh();
    current_ = this;
}

ScriptBackend::~ScriptBackend() {
    current_ = nullptr;
    CirrantInternal::instance()->WebQueue()->ClearConnections();
    peer_.reset();
    saved_->Restore();
    device_.reset();
    CirrantDebug::Reset();
    KXAuth::campaigns = nullptr;
}

ScriptBackend& ScriptBackend::Current() {
    if (!current_) throw InvalidOperationException("no ScriptBackend around the script");
    return *current_;
}

void ScriptBackend::RegisterVerbs() {
    TownScript::AddVerb("settings", &Settings);
    TownScript::AddVerb("backend", &Backend);
    TownScript::AddVerb("sign_in", &SignIn);
    TownScript::AddVerb("check_patching", &CheckPatching);
    TownScript::AddVerb("save_timer", &SaveTimer);
    TownScript::AddExpectation("peer_log", &ExpectPeerLog);
    TownScript::AddExpectation("peer_sessions", &ExpectPeerSessions);
    TownScript::AddExpectation("peer_manifests", &ExpectPeerManifests);
    // The session's frame update, in its order: the requested save, then the requested
    // content check; scripts without a backend have neither.
    TownScript::AddFrameWork("session_saves", [](TownScript& script) {
        if (!current_) return;
        Session& session = script.Town().TheSession();
        session.SaveGameOnUpdate();
        session.CheckForPatchingUpdate();
    });
}

void ScriptBackend::Within(TownScript& script, const DictPtr& step, const std::string& what) {
    if (!step->ContainsKey("_since")) step->Set("_since", script.Town().Time());
    const double within = step->ContainsKey("within") ? MVUtils::LoadDouble(step, "within") : 60;
    if (script.Town().Time() - MVUtils::LoadDouble(step, "_since") > within)
        throw std::runtime_error(what + " within " + std::to_string(within) + " s; the peer heard" +
                                 (current_ && current_->peer_ ? Joined(current_->peer_->Log())
                                                              : std::string(" nothing")));
}

bool ScriptBackend::Settings(TownScript& script, const DictPtr& step) {
    if (const DictPtr patched = MVUtils::TryLoadDict(step, "patched")) {
        const std::string folder = script.Town().CacheRoot() + "/Contents";
        for (const auto& [name, source] : *patched) {
            const std::optional<std::string> path = FileSystem::JoinInside(folder, name);
            const std::optional<std::string> text =
                FileSystem::ReadAllText(Source(source.AsString()));
            if (!path || !text) throw IOException("cannot lay " + name);
            FileSystem::CreateDirectory(folder);
            if (!FileSystem::WriteFileAtomic(*path, *text))
                throw IOException("cannot write " + *path);
        }
    }
    KXSettings::Init();
    return true;
}

bool ScriptBackend::Backend(TownScript&, const DictPtr& step) {
    ScriptBackend& backend = Current();
    const std::string tables = MVUtils::LoadString(step, "tables").value_or("content/Peer");
    // The peer's clock stands at the script's start: its certificates and server time.
    const int64_t now = platform::Clock::UnixSeconds();
    backend.peer_ =
        peer::StartLoopbackPeer(Source(tables), backend.folder_.Path(), [now] { return now; });
    if (!backend.peer_->Ready()) throw std::runtime_error("the peer did not start");
    if (!peer::PeerWiring::UsePeer(Source("content"), *backend.peer_))
        throw std::runtime_error("the shipped library configuration cannot be read");
    backend.device_.emplace(backend.folder_.Join("keys/install.key"),
                            MVUtils::LoadString(step, "device").value_or("device-1"));
    // Keys of the shipped library configuration replaced, as the shipped file could set them.
    if (const DictPtr library = MVUtils::TryLoadDict(step, "library")) {
        const std::optional<std::vector<uint8_t>> shipped =
            peer::PeerWiring::ResourceFor(Source("content"), backend.peer_->Url());
        if (!shipped) throw std::runtime_error("the shipped library configuration is gone");
        Tree configuration = Tree::parse(shipped->begin(), shipped->end());
        configuration.update(Tree::parse(town::Json::Write(Value(library))));
        const std::string text = configuration.dump();
        P::SetResourceReader([bytes = std::vector<uint8_t>(text.begin(), text.end())] {
            return std::optional<std::vector<uint8_t>>(bytes);
        });
    }
    // Fixed answers beside the tables'.
    if (const DictPtr answers = MVUtils::TryLoadDict(step, "answers"))
        for (const auto& [name, answer] : *answers)
            backend.peer_->Actions().Table(
                name, peer::ActionPeer::Json::parse(town::Json::Write(answer)));
    platform::SceneObject::Create("pacer")->AddComponent<peer::LoopbackPacer>();
    return true;
}

bool ScriptBackend::SignIn(TownScript& script, const DictPtr& step) {
    ScriptBackend& backend = Current();
    if (!backend.auth_) {
        // The Authorizing state's part: the flag, then the bridge's start with the delegate.
        backend.auth_ = std::make_shared<KXAuth>(CirrantPlatformType::Android);
        backend.auth_->CirrantAuthorizing = true;
        KXJTCirrant::Initialize(backend.auth_);
    }
    if (backend.auth_->CirrantAuthorizing) {
        Within(script, step, "the sign-in did not end");
        return false;
    }
    const std::shared_ptr<CirrantPlayer> player = Cirrant::Player();
    const std::string tag = player ? player->UserTag() : std::string();
    if (tag != script.PlayerId())
        throw std::runtime_error("signed in as \"" + tag + "\", not " + script.PlayerId() +
                                 "; the peer heard" + Joined(backend.peer_->Log()));
    return true;
}

bool ScriptBackend::CheckPatching(TownScript& script, const DictPtr& step) {
    Session& session = script.Town().TheSession();
    if (!step->ContainsKey("_since")) {
        // As the CheckPatching state asks for it: with downloads, started on the next frame.
        session.CheckForPatching(true);
        Within(script, step, "the content check did not end");
        return false;
    }
    if (session.IsPatchingInProgress()) {
        Within(script, step, "the content check did not end");
        return false;
    }
    return true;
}

bool ScriptBackend::SaveTimer(TownScript& script, const DictPtr& step) {
    Session& session = script.Town().TheSession();
    if (!session.gameSaver) {
        KXWebFileServer::LastSuccessfulSave.reset();
        // As the session does once its game is initialised; the ticks come on the script's
        // timers, which its frames move on.
        session.gameSaver =
            std::make_shared<KXGamePersister>(std::make_unique<SessionSync>(&session));
        session.gameSaver->Start();
        if (!session.gameSaver->IsRunning())
            throw std::runtime_error("the save timer did not start (save_interval " +
                                     std::to_string(KXSettings::SAVE_INTERVAL()) + ")");
    }
    if (!KXWebFileServer::LastSuccessfulSave) {
        Within(script, step, "no save was taken");
        return false;
    }
    return true;
}

bool ScriptBackend::ExpectPeerLog(TownScript&, const DictPtr& step) {
    ScriptBackend& backend = Current();
    const std::vector<std::string> log = backend.peer_->Log();
    std::vector<std::string> names;
    for (const std::string& line : log) names.push_back(LineName(line));
    // A list inside the list: requests on channels of their own, which arrive in any order.
    size_t at = 0;
    bool same = true;
    for (const Value& entry : *MVUtils::LoadList(step, "peer_log", ListKind::Any)) {
        std::vector<std::string> group;
        if (entry.IsList()) {
            for (const Value& name : *entry.AsList()) group.push_back(name.AsString());
        } else {
            group.push_back(entry.AsString());
        }
        const size_t end = std::min(at + group.size(), names.size());
        std::vector<std::string> heard(names.begin() + static_cast<std::ptrdiff_t>(at),
                                       names.begin() + static_cast<std::ptrdiff_t>(end));
        std::sort(group.begin(), group.end());
        std::sort(heard.begin(), heard.end());
        same = same && heard == group;
        at = end;
    }
    if (!same || at != names.size()) throw std::runtime_error("the peer heard" + Joined(log));
    return true;
}

bool ScriptBackend::ExpectPeerManifests(TownScript&, const DictPtr& step) {
    const int wanted = MVUtils::LoadInt(step, "peer_manifests");
    const int heard = Current().peer_->Content().ManifestRequests();
    if (heard != wanted)
        throw std::runtime_error("the content peer was asked for its manifest " +
                                 std::to_string(heard) + " times");
    return true;
}

bool ScriptBackend::ExpectPeerSessions(TownScript& script, const DictPtr& step) {
    ScriptBackend& backend = Current();
    const std::vector<peer::ActionPeer::Json> sessions = backend.peer_->Actions().Sessions();
    const ListPtr expected = MVUtils::LoadList(step, "peer_sessions", ListKind::Any);
    if (sessions.size() != expected->Count())
        throw std::runtime_error("the peer holds " + std::to_string(sessions.size()) +
                                 " sessions, not " + std::to_string(expected->Count()));
    // What the town saved last: the player's game.json.
    const std::optional<std::string> path = Player::PlayerCacheFile(script.PlayerId(), "game.json");
    const std::optional<std::string> text = path ? FileSystem::ReadAllText(*path) : std::nullopt;
    if (!text) throw IOException("the player has no game.json");
    const Tree saved = Tree::parse(*text);
    for (size_t i = 0; i < sessions.size(); ++i) {
        const DictPtr wanted = expected->Get(i).AsDictionary();
        const Tree session = Tree::parse(sessions[i].dump());
        for (const char* key : {"label", "sessionType"})
            if (session.value(key, "") != MVUtils::LoadString(wanted, key).value_or(""))
                throw std::runtime_error("session " + std::to_string(i + 1) + " has " + key + " " +
                                         session.value(key, ""));
        if (session["custom"] != saved)
            throw std::runtime_error("session " + std::to_string(i + 1) +
                                     " is not the saved game: " + session["custom"].dump());
    }
    return true;
}

}  // namespace town::test
