// A whole town for tests: the demo content as the host loads it, a game from a saved state, a
// wired world, fake engine and UTC clocks, a seeded random source and a recording observer; on
// the start-up road, the session of a session driver.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/DatabaseManager.h"
#include "content/StaticContentLoader.h"
#include "gamestate/Game.h"
#include "platform/engine/EngineHost.h"
#include "platform/engine/FixedStepClock.h"
#include "session/Session.h"
#include "session/SessionDriver.h"
#include "support/BackendDelegateGuard.h"
#include "support/EntityManagerStateGuard.h"
#include "support/FakeClock.h"
#include "support/LogCapture.h"
#include "support/ReachableBackend.h"
#include "support/RoadBackend.h"
#include "support/ScreenContexts.h"
#include "support/StaticStateGuard.h"
#include "support/TempFolder.h"
#include "world/simulation/ITriggerObserver.h"
#include "world/simulation/Simulation.h"

namespace town::test {

// Keeps the type of every trigger the game routes, in order.
class TriggerTypeRecorder : public ITriggerObserver {
  public:
    void ProcessTrigger(const TriggerPtr& trigger, Game&) override {
        types.push_back(trigger->Type());
    }
    std::vector<std::string> types;
};

class TestTown {
  public:
    // Loads the shipped demo content with the host's steps (a failure is an exception); the
    // persistent data folder is a fresh temporary one. Process-wide content state is put back
    // on destruction. Frames are drawn by the renderer given, else by the null renderer. The
    // patch sheets (files of the source tree) are laid into the data folder's patched
    // spreadsheets first, so they replace the shipped sheets of their names. A data folder
    // given (a full path) is used and kept instead of the temporary one. On the road, a
    // session driver starts as the host's play option starts it, its session's first state
    // "Authorizing", with the backend reachable and the world camera in the scene for the
    // session to take; every frame then runs the driver's frame first, and a game handed to the
    // session is an initialised one, as the road's loading ends. The road signs in with a
    // loopback peer over the backend tables given, else offline.
    explicit TestTown(double dt = 0.1, uint64_t unixSeconds = 1577836800, uint64_t seed = 1,
                      std::unique_ptr<platform::IRenderer> renderer = nullptr,
                      const std::vector<std::string>& patchSheets = {}, std::string dataFolder = {},
                      bool road = false,
                      const std::optional<RoadBackend::Tables>& backend = std::nullopt);
    ~TestTown();
    TestTown(const TestTown&) = delete;
    TestTown& operator=(const TestTown&) = delete;

    // A game of the player from the player's "game.json" and "actions.json" (as a game load
    // reads them), with saving allowed, a fresh world as its simulation, the recording
    // observer last and the saved generated quests restored; the saved objects stay out of
    // the world.
    Game& LoadGame(const std::string& playerId);
    // The own town as the player starts it: a new game from the start sheets, or the player's
    // "game.json", then the loading steps and slot objects one a frame, the first advance,
    // the server save replaying the log (forced after a migration) with saving allowed, and
    // the treasure timers started. The session's web file server answers the save.
    Game& NewTown(const std::string& playerId);
    Game& LoadTown(const std::string& playerId);
    // The migration status of the last NewTown or LoadTown.
    int32_t MigrationStatus() const { return migrationStatus_; }
    // Called after each loading call of NewTown and LoadTown, before its frame (a bench
    // times the calls by it).
    std::function<void()> onLoadingCall;
    // The game is let go, as the app quitting leaves no game.
    void DropGame();
    // One frame: the engine, the world and the UTC clock advance by dt.
    void Frame();

    std::string CacheRoot() const { return dataFolder_.empty() ? temp_.Join("data") : dataFolder_; }
    Game* TheGame() const { return game_.get(); }
    Simulation* World() const { return game_ ? game_->simulation.get() : nullptr; }
    FakeClock& Clock() { return *clock_; }
    // The driver's current session on the road, else the town's own.
    Session& TheSession() { return driver_ ? *driver_->session : *session_; }
    // The road's loopback peer; null off the road or offline.
    peer::ActionPeer* BackendPeer() const { return backend_ ? backend_->Peer() : nullptr; }
    // The session driver; null off the road.
    SessionDriver* Driver() const { return driver_.get(); }
    // The registry names of the states the road's sessions entered since the last call, in
    // order.
    std::vector<std::string> TakeEnteredStates() { return std::exchange(entered_, {}); }
    platform::EngineHost& Host() { return *host_; }
    double Time() const { return time_; }
    TriggerTypeRecorder& Observer() { return *observer_; }
    const StaticContentLoader& Loader() const { return loader_; }

  private:
    // The road's driver, started with its session's first state; the entered states recorded.
    void StartDriver(const std::optional<RoadBackend::Tables>& backend);
    // Saving on, the observer, the session's player and game, a fresh world.
    void Attach(const std::shared_ptr<Player>& player);
    // The new or loaded game started as the own town (StartOwnTown), the observer last.
    Game& Start(int32_t migrationStatus);

    // First of all: the town's engine holds no screens yet, so the context counts left by
    // earlier tests are emptied before the session counts its own.
    struct ForgottenScreenContexts {
        ForgottenScreenContexts() { ForgetScreenContexts(); }
    } contexts_;
    StaticStateGuard guard_;
    LogCapture log_;
    EntityManagerStateGuard registry_;
    TempFolder temp_;
    std::string dataFolder_;
    DatabaseManager savedDatabase_;
    std::shared_ptr<FakeClock> clock_ = std::make_shared<FakeClock>();
    double dt_;
    double time_ = 0;
    std::unique_ptr<platform::EngineHost> host_;
    // Off the road, made with the town as it always was.
    std::unique_ptr<Session> session_;
    // The road's process-wide backend state, put back after it.
    std::optional<BackendDelegateGuard> library_;
    std::optional<ReachableBackend> reachability_;
    std::optional<RoadBackend> backend_;
    platform::SceneObjectPtr pacer_;
    std::shared_ptr<SessionDriver> driver_;
    std::vector<std::string> entered_;
    StaticContentLoader loader_;
    std::shared_ptr<Game> game_;
    int32_t migrationStatus_ = 0;
    std::shared_ptr<TriggerTypeRecorder> observer_ = std::make_shared<TriggerTypeRecorder>();
};

}  // namespace town::test
