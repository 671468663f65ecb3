/*
 * Loads the game's content once per process and lets a harness start, run and drop towns on top of
 * it. One Loaded object holds the clock, engine host, session and loader that the methods work on,
 * so LoadContent has to come before frames or towns. Time moves on only with frames, and Rewind
 * sets it back. StartTown takes a game through its loading steps to a first played frame and a
 * save, and DropTown clears away what the town left in the scene.
 */
#include "support/GameFuzzing.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "content/EntityManager.h"
#include "content/StaticContentLoader.h"
#include "economy/treasure/TreasureManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "platform/engine/EngineHost.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/SceneGraph.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/Clock.h"
#include "platform/services/ManualTimerScheduler.h"
#include "platform/services/Random.h"
#include "services/sync/GamestateMigrator.h"
#include "services/sync/KXWebFileServer.h"
#include "session/LayerHooks.h"
#include "session/Session.h"
#include "session/SessionDriver.h"
#include "session/SessionStartup.h"
#include "support/FuzzSupport.h"
#include "world/grid/Terrain.h"
#include "world/simulation/Simulation.h"

namespace town::fuzz {

namespace {

// Used for the engine's fixed step and for the standing clock alike, so both move by the same time
// per frame.
constexpr double kFrameSeconds = 0.1;
constexpr int64_t kStartUnixSeconds = 1577836800;

// Stands still until a frame moves it.
class StandingClock final : public platform::Clock::Source {
  public:
    int64_t UtcNowTicks() const override { return ticks.load(); }
    double RealtimeSinceStartup() const override { return realtime.load(); }
    // Moves both readings together; ten frames of 0.1 make about one second on each. The tick part
    // is cut to whole ticks.
    void Advance(double seconds) {
        ticks += static_cast<int64_t>(seconds * platform::Clock::kTicksPerSecond);
        realtime = realtime.load() + seconds;
    }
    void Rewind() {
        ticks =
            platform::Clock::kUnixEpochTicks + kStartUnixSeconds * platform::Clock::kTicksPerSecond;
        realtime = 0.0;
    }

    std::atomic<int64_t> ticks{0};
    std::atomic<double> realtime{0.0};
};

// The server saves of a harness go nowhere and are never answered.
class QuietFileServer final : public KXWebFileServer {
  public:
    using KXWebFileServer::SaveGameData;
    // Overriding one overload hides the others of that name, which the using line above brings
    // back.
    void SaveGameData(const std::string&, const std::shared_ptr<CirrantContext>&) override {}
    void GetGameData(const std::string&, int64_t, const std::shared_ptr<CirrantContext>&) override {
    }
};

// The content roots are raw pointers used only to tell objects apart. Comparing them later is
// valid because those roots stay.
struct Loaded {
    std::shared_ptr<StandingClock> clock = std::make_shared<StandingClock>();
    // The scene's roots once the content is loaded: they stay, every later one is a town's.
    std::set<const platform::SceneObject*> contentRoots;
    // Null until LoadContent makes it; the frame methods use it without a test.
    std::unique_ptr<platform::EngineHost> host;
    Session session;
    StaticContentLoader loader;
};

// Made once and never destroyed: the process ends with the fuzzer.
Loaded& TheLoaded() {
    static Loaded* loaded = new Loaded();
    return *loaded;
}

}  // namespace

const std::string& GameFuzzing::LoadContent() {
    static const std::string& root = []() -> const std::string& {
        const std::string& scratch = SetupWithRepositoryContent();
        InstallLayerHooks();
        // The harness prepares the process itself.
        SessionStartup::SetCurrent(SessionStartup::Prepared());
        // Timers wait for a hand that never comes: no thread of a harness fires one.
        platform::TimerScheduler::SetCurrent(std::make_shared<platform::ManualTimerScheduler>());
        Loaded& loaded = TheLoaded();
        platform::Clock::SetSource(loaded.clock);
        // The clock reads zero ticks until its first rewind, so this comes before the host and the
        // content are made.
        Rewind();
        MVUtils::RefreshSAFiles();
        loaded.host = std::make_unique<platform::EngineHost>(
            std::make_shared<platform::FixedStepClock>(kFrameSeconds));
        // The content the loading pipeline loads, in its order, all at once.
        try {
            StaticContentLoader::RegisterWorldAtlas();
            loaded.loader.LoadContent(loaded.session);
            while (loaded.loader.LoadNextBlueprint()) {
            }
            loaded.loader.TheEntityManager()->LoadBlueprintResources();
            loaded.loader.Initialize();
            loaded.loader.TheTerrain()->CreateTerrainMeshes();
        } catch (const std::exception& e) {
            Fail(std::string("the demo content does not load: ") + e.what());
        }
        // In place before any town starts, since StartTown ends with a save to the server.
        loaded.session.WebFileServer = std::make_shared<QuietFileServer>();
        // Taken when all content is loaded. A root added after this point counts as a town's, and
        // DropTown destroys it.
        for (const auto& root : platform::SceneGraph::Current()->roots()) {
            loaded.contentRoots.insert(root.get());
        }
        // Points into the object that is never destroyed, so it stays valid while towns come and
        // go.
        SessionDriver::session_ref = &loaded.session;
        return scratch;
    }();
    return root;
}

// Time and the shared random numbers go back together, so that a run can be repeated. StartTown
// does not do this itself; a harness that wants the same start for each input calls it first.
void GameFuzzing::Rewind() {
    TheLoaded().clock->Rewind();
    platform::Random::Shared().Seed(1);
}

// The clock moves after the frame, so code inside it sees the time before the step: the first
// frame after a rewind sees the start time, the second 0.1 seconds more.
void GameFuzzing::LoadingFrame() {
    Loaded& loaded = TheLoaded();
    loaded.host->Run(1);
    loaded.clock->Advance(kFrameSeconds);
}

void GameFuzzing::PlayFrame() {
    Loaded& loaded = TheLoaded();
    Game* game = loaded.session.TheGame().get();
    // The simulation is updated only when the host reports a frame run and a game with a
    // simulation is set; the clock moves on either way.
    if (loaded.host->Run(1) > 0 && game && game->simulation)
        game->simulation->OnUpdate(loaded.session);
    loaded.clock->Advance(kFrameSeconds);
}

void GameFuzzing::StartTown(const std::shared_ptr<Game>& game, int32_t migrationStatus) {
    Session& session = TheLoaded().session;
    // Player and game go into the session first, because the loading steps and frames below work
    // on that session.
    session.SetThePlayer(game->player);
    session.SetTheGame(game);
    // No world camera here: the world is seen through no screen.
    game->simulation = game->MakeSimulation(game->entities.get(), game->terrain.get(), true);
    // Nothing is saved while the town is half loaded.
    game->CanSave = false;
    // Read once, so simulation and expansions load for the same second although loading frames
    // move the clock. The save reads it anew: after 30 loading frames it gets a time about three
    // seconds later.
    const auto now = static_cast<uint64_t>(platform::Clock::UnixSeconds());
    game->LoadSimulation(now);
    while (!game->IterateLoadSimulation()) LoadingFrame();
    game->LoadExpansions(now);
    while (!game->IterateLoadExpansions()) LoadingFrame();
    // The first played frame still runs with saving off; only then is the town whole enough to be
    // saved.
    PlayFrame();
    game->CanSave = true;
    game->SaveToServer(session, static_cast<uint64_t>(platform::Clock::UnixSeconds()), true,
                       migrationStatus == GamestateMigrator::STATUS_MIGRATION_PERFORMED);
    // The timers go to the manual scheduler set in LoadContent, so none fires by itself.
    if (game->treasureManager) game->treasureManager->StartTreasureTimers();
}

// Takes the caller's pointer by reference and leaves it null. The session lets go first, so if
// these two were the last owners the game is destroyed before its scene objects are swept.
void GameFuzzing::DropTown(std::shared_ptr<Game>& game) {
    Loaded& loaded = TheLoaded();
    loaded.session.SetTheGame(nullptr);
    game.reset();
    platform::SceneGraph* scene = platform::SceneGraph::Current();
    // Collected before any is destroyed, because destroying a root changes the list being walked.
    // The shared pointers keep the objects alive until the loop is through.
    std::vector<platform::SceneObjectPtr> town;
    for (const auto& root : scene->roots()) {
        if (!loaded.contentRoots.contains(root.get())) town.push_back(root);
    }
    for (const auto& object : town) platform::SceneObject::DestroyImmediate(object.get());
    // Lets the scene finish destructions still waiting, so they do not run into the next town.
    scene->RunDestruction();
}

Session& GameFuzzing::TheSession() { return TheLoaded().session; }

const StaticContentLoader& GameFuzzing::Loader() { return TheLoaded().loader; }

}  // namespace town::fuzz
