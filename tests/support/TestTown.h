// A whole town for tests: fake engine and UTC clocks, a seeded random source and a recording
// observer; off the road, the demo content as the host loads it with a game from a saved state
// and a wired world; on the start-up road, the session of a session driver that starts the own
// town as the host's play option does.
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
    // The longest a start-up may take, in the town's time, before it counts as stuck.
    static constexpr double kRoadSeconds = 60;

    // The persistent data folder is a fresh temporary one, or the full path given, which is
    // kept. Process-wide content state is put back on destruction. Frames are drawn by the
    // renderer given, else by the null renderer. The patch sheets (files of the source tree) are
    // laid into the data folder's patched spreadsheets first, so they replace the shipped
    // sheets of their names. Off the road the town loads the shipped demo content with the
    // host's steps (a failure is an exception) and makes a session of its own. On the road, a
    // session driver starts at once as the host's play option starts it (see StartRoad); the
    // road signs in as the device deviceId with a loopback peer over the backend tables given,
    // else offline.
    explicit TestTown(double dt = 0.1, uint64_t unixSeconds = 1577836800, uint64_t seed = 1,
                      std::unique_ptr<platform::IRenderer> renderer = nullptr,
                      const std::vector<std::string>& patchSheets = {}, std::string dataFolder = {},
                      bool road = false,
                      const std::optional<RoadBackend::Tables>& backend = std::nullopt,
                      std::string deviceId = RoadBackend::kDeviceID);
    ~TestTown();
    TestTown(const TestTown&) = delete;
    TestTown& operator=(const TestTown&) = delete;

    // Off the road: a game of the player from the player's "game.json" and "actions.json" (as
    // a game load reads them), with saving allowed, a fresh world as its simulation, the
    // recording observer last and the saved generated quests restored; the saved objects stay
    // out of the world.
    Game& LoadGame(const std::string& playerId);

    // The own town as `town --play` starts it, in a fresh process: what an earlier driver left
    // (its engine and scene, its screens, the backend library's state) goes, the backend's peer
    // keeps its tables, and a new session driver signs in as the device from "Authorizing";
    // its loading makes the game, a new one or the device's player's saved one. A driver still
    // on its way to play goes on instead. Frames then run with Frame() until RoadArrived().
    void StartRoad();
    // True once the road's session is in "Playing" (its game then has the recording observer);
    // false while the start-up runs. A start-up that stopped (its loading in its error step,
    // or kRoadSeconds gone by) is an exception naming the state and the error logged.
    bool RoadArrived();
    // StartRoad, then frames until RoadArrived(); the game the road made.
    Game& PlayTown();
    // The app quitting through the driver's quit callback; then the process ends: the driver,
    // its session and its game go.
    void Quit();
    // The app going to the background through the driver's pause callback.
    void Pause();

    // The game is let go, as the app quitting leaves no game.
    void DropGame();
    // One frame. On the road: the driver's frame, then the engine's; the session's mode moves
    // the world. Off the road: the engine, then the world. The UTC clock advances by dt.
    void Frame();

    std::string CacheRoot() const { return dataFolder_.empty() ? temp_.Join("data") : dataFolder_; }
    // The town's own game off the road; on it, the game of the driver's session.
    Game* TheGame() const;
    Simulation* World() const {
        Game* game = TheGame();
        return game ? game->simulation.get() : nullptr;
    }
    FakeClock& Clock() { return *clock_; }
    // The driver's current session on the road, else the town's own; after Quit, an
    // InvalidOperationException.
    Session& TheSession();
    // The road's loopback peer; null off the road or offline.
    peer::ActionPeer* BackendPeer() const { return backend_ ? backend_->Peer() : nullptr; }
    // The road's backend; null off the road.
    const RoadBackend* Backend() const { return backend_ ? &*backend_ : nullptr; }
    // The session driver; null off the road and after Quit.
    SessionDriver* Driver() const { return driver_.get(); }
    // The registry names of the states the road's sessions entered since the last call, in
    // order.
    std::vector<std::string> TakeEnteredStates() { return std::exchange(entered_, {}); }
    platform::EngineHost& Host() { return *host_; }
    double Time() const { return time_; }
    TriggerTypeRecorder& Observer() { return *observer_; }
    // The content the town loaded off the road.
    const StaticContentLoader& Loader() const { return loader_; }

  private:
    // A process's engine with the scene and textures empty.
    void MakeEngine();
    // What a process leaves when it ends: its driver, the library's platform, the game's
    // resources, the engine with its scene, the world's and textures' process-wide state.
    void EndProcess();
    // The content as the host loads it, each long piece a frame.
    void LoadContent();
    // The road's driver, started with its session's first state; the entered states recorded.
    void StartDriver();
    // Saving on, the observer, the session's player and game, a fresh world.
    void Attach(const std::shared_ptr<Player>& player);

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
    std::unique_ptr<platform::IRenderer> renderer_;
    std::unique_ptr<platform::EngineHost> host_;
    // Off the road, made with the town as it always was.
    std::unique_ptr<Session> session_;
    // The road's process-wide backend state, put back after it.
    std::optional<BackendDelegateGuard> library_;
    std::optional<ReachableBackend> reachability_;
    std::optional<RoadBackend::Tables> tables_;
    std::string deviceId_;
    std::optional<RoadBackend> backend_;
    platform::SceneObjectPtr pacer_;
    std::shared_ptr<SessionDriver> driver_;
    // When the current road began, in the town's time.
    double roadStart_ = 0;
    std::vector<std::string> entered_;
    // Whether the road's driver has entered "Playing" since it started.
    bool playingEntered_ = false;
    StaticContentLoader loader_;
    std::shared_ptr<Game> game_;
    std::shared_ptr<TriggerTypeRecorder> observer_ = std::make_shared<TriggerTypeRecorder>();
};

}  // namespace town::test
