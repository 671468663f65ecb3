// The running game session: what the foundation, the content managers and the world read of it
// so far, its mailbox of asynchronous responses and its debug switches.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

#include "foundation/Value.h"
#include "session/debug/DebugManager.h"

namespace town {

class Game;
class KXAnalytics;
class KXCamera;
class KXWebFileServer;
class Player;
class PlayHavenController;
class SoundEffectManager;

class Session {
  public:
    // The buttons and selection transitions of selected world objects, and the timebars over
    // the selection (src/session/modes).
    class AcceptPlacementControl;
    class ClearDebrisControl;
    class RejectControl;
    class RotateControl;
    class SellControl;
    class StashControl;
    class SelectedStateTransition;
    class ShowTreasureRewardTransition;
    class BrowseRecipesTransition;
    class UnitBusyTransition;
    class UnitIdleTransition;
    class VendingTransition;
    class TimebarMixin;
    class TimebarGroup;
    // The play mode (session/modes/Playing.h).
    class Playing;

    // Makes the session's analytics recorder.
    Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The session's local player profile; null until the player is known.
    const std::shared_ptr<Player>& ThePlayer() const { return thePlayer_; }
    void SetThePlayer(std::shared_ptr<Player> player) { thePlayer_ = std::move(player); }

    // The current game model; null until a game is loaded.
    const std::shared_ptr<Game>& TheGame() const { return theGame_; }
    void SetTheGame(std::shared_ptr<Game> game) { theGame_ = std::move(game); }

    // The debug menu's switches; made with the session.
    const std::shared_ptr<DebugManager>& TheDebugManager() const { return theDebugManager_; }

    // Posts a value under the key to the mailbox; a later value replaces an earlier one, and
    // with warnDuplicate a replacement is logged with the value it replaces. Safe from any
    // thread.
    void AddAsyncResponse(const std::string& key, Value value, bool warnDuplicate = true);
    // Takes the value posted under the key out of the mailbox; null when there is none. Safe
    // from any thread.
    Value CheckAsyncRequest(const std::string& key);

    // The app quitting: nothing without a game, with the action file on (it holds the town's
    // changes) or in a friend's town; otherwise a debug fast-forward is ended and the game saved
    // locally with the staged timestamp, the server's time of the last save. A failing write
    // raises.
    void OnAppQuit();

    // True once the game has finished starting; until then spends request no low-balance ads.
    bool gameInitialized = false;
    // The session's ad-placement controller; may be null.
    std::shared_ptr<PlayHavenController> playHavenController;
    // True while the session shows a friend's town; the content load builds the friend-mode
    // state machines then.
    bool InFriendsGame = false;
    // The world camera controller; null until the world view exists.
    std::shared_ptr<KXCamera> TheCamera;
    // The saved game on the server; made with the session, replaced by tests.
    std::shared_ptr<KXWebFileServer> WebFileServer;
    // The game's own analytics recorder; made with the session.
    std::shared_ptr<KXAnalytics> Analytics;
    // The process-wide sound-effect manager, set by the host once it made it; null while the
    // session runs silent.
    SoundEffectManager* TheSoundEffectManager = nullptr;

  private:
    std::shared_ptr<Player> thePlayer_;
    std::shared_ptr<Game> theGame_;
    std::shared_ptr<DebugManager> theDebugManager_ = std::make_shared<DebugManager>();
    std::mutex asyncResponsesLock_;
    std::unordered_map<std::string, Value> asyncResponses_;
};

}  // namespace town
