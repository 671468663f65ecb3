// The backend of a services town script: the loopback peer, the phone the library runs on and the
// game's backend delegate, with the verbs that start them and drive them on the script's frames.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/peer/LoopbackPeer.h"
#include "backend/core/CirrantInternal.h"
#include "backend/transport/BackendTestState.h"
#include "foundation/Dictionary.h"
#include "support/BackendDelegateGuard.h"
#include "support/BackendDevice.h"
#include "support/TempFolder.h"

namespace town {
class KXAuth;
}

namespace town::test {

class TownScript;

// Made before the script runs and dropped before the script's town: it keeps the library's
// process-wide state and puts it back, and the verbs reach the run through it.
class ScriptBackend {
  public:
    // Saves the library's state and leaves it as never started.
    ScriptBackend();
    // Stops the library's requests and the peer, then puts the state back.
    ~ScriptBackend();
    ScriptBackend(const ScriptBackend&) = delete;
    ScriptBackend& operator=(const ScriptBackend&) = delete;

    // "settings", "backend", "sign_in", "check_patching", "save_timer", the session's frame
    // steps, and the "expect" of "peer_log", "peer_sessions" and "peer_manifests".
    static void RegisterVerbs();

  private:
    struct Saved;

    static ScriptBackend& Current();

    // {patched: {name: source file}}: the settings files laid as a content patch lays them,
    // then read as the host's start-up reads them.
    static bool Settings(TownScript& script, const DictPtr& step);
    // {tables, device, answers, library}: the peer over the tables folder with a fresh state
    // folder and the fixed answers beside its tables, the library pointed at it with keys of
    // its shipped configuration replaced, the phone with that device id, and frames paced to
    // the peer's replies.
    static bool Backend(TownScript& script, const DictPtr& step);
    // {within}: the library started with the session's backend delegate; finished once the
    // delegate's sign-in wait ends. The signed-in tag must be the script's player.
    static bool SignIn(TownScript& script, const DictPtr& step);
    // {within}: the start-up's content check, with downloads; finished once its patcher is
    // gone.
    static bool CheckPatching(TownScript& script, const DictPtr& step);
    // {within}: the session's save timer made and started on the script's timers; finished
    // once the game heard that the server took its save.
    static bool SaveTimer(TownScript& script, const DictPtr& step);
    // {peer_log: [name, or [names in any order], ...]}: the names of the peer's requests.
    static bool ExpectPeerLog(TownScript& script, const DictPtr& step);
    // {peer_sessions: [{label, sessionType}]}: the peer's saved sessions, each holding the
    // player's game.json as its custom data.
    static bool ExpectPeerSessions(TownScript& script, const DictPtr& step);
    // {peer_manifests: n}: how often the content peer served its manifest.
    static bool ExpectPeerManifests(TownScript& script, const DictPtr& step);
    // Fails after "within" seconds of the script's time since the step first ran.
    static void Within(TownScript& script, const DictPtr& step, const std::string& what);

    static inline ScriptBackend* current_ = nullptr;

    BackendTestState state_;
    BackendDelegateGuard delegates_;
    std::unique_ptr<Saved> saved_;
    TempFolder folder_;
    std::optional<BackendDevice> device_;
    std::unique_ptr<peer::LoopbackPeer> peer_;
    // The session's backend delegate, which the Authorizing state hands to the library.
    std::shared_ptr<KXAuth> auth_;
};

}  // namespace town::test
