// One frame of the drop manager with 200 released drops: a quarter resting until tapped, a
// quarter still falling, half flying to the HUD. Microseconds per frame, against the 16.7 ms a
// frame has at 60 frames a second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ResourceSheets.h"
#include "TempGameFolder.h"
#include "content/DatabaseManager.h"
#include "content/ResourceManager.h"
#include "economy/rewards/ItemDropCtor.h"
#include "economy/rewards/ItemDropManager.h"
#include "foundation/MVUtils.h"
#include "foundation/ServiceRegistry.h"
#include "gamestate/Game.h"
#include "gamestate/RunningGameService.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Screen.h"
#include "platform/services/Folders.h"
#include "platform/services/LogSink.h"
#include "platform/services/Random.h"
#include "presentation/BasicSprite.h"
#include "presentation/QuadHitObject.h"
#include "session/Session.h"
#include "world/simulation/Simulation.h"

namespace {

using namespace town;
using platform::Vector2;
using platform::Vector3;

constexpr int kTapOnly = 50;  // per batch: one batch resting, one falling
constexpr int kCollecting = 100;
// Frames timed before the drops are made again, so the phases stay mixed.
constexpr int kFramesPerBuild = 30;

// Every session's game is the bench's.
class OneGame : public RunningGameService {
  public:
    explicit OneGame(Game& game) : game_(game) {}
    Game* RunningGame() const override { return nullptr; }
    Game* GameOf(Session&) const override { return &game_; }
    Simulation* WorldOf(Session&) const override { return game_.simulation.get(); }
    bool InFriendsGame(Session&) const override { return false; }

  private:
    Game& game_;
};

// A game whose resource table holds the coins the drops carry (and the level and xp), so that
// a drop reaching the HUD is counted as in play.
struct Coins {
    Coins() {
        namespace fs = std::filesystem;
        platform::LogSink::SetHandler([](platform::LogLevel, std::string_view) {});
        // No device entries: the device settings are read once, not on every drop.
        std::ofstream(folder.Shipped() / "quality_settings.json") << "{}";
        const fs::path sheets = folder.Shipped() / "Spreadsheets";
        fs::create_directories(sheets);
        std::ofstream(sheets / "Database_LookUp.csv") << bench::RESOURCE_SHEET_LIST;
        bench::WriteStoreOrderAndConversions(sheets);
        std::ofstream out(sheets / "Resources.csv");
        out << bench::RESOURCES_HEADER;
        const char* rows[][2] = {{"3", "n/a"}, {"4", "level"}, {"5", "xp"}};
        for (int i = 0; i < 3; ++i)
            out << i << "," << rows[i][0] << ",-1,r" << i << ",n/a,0,0,0,0,0,-1,-1,-1,-1,n/a,n/a,"
                << "n/a," << rows[i][1] << ",n/a,-1,-1\n";
        out.close();
        database.Initialize();
        database.LoadDatabaseFromCSV("Database_LookUp.csv");
        game.resourceManager = std::make_shared<ResourceManager>(&session, database);
        savedGames = ServiceRegistry<RunningGameService>::Install(std::make_unique<OneGame>(game));
    }
    ~Coins() {
        ServiceRegistry<RunningGameService>::Install(std::move(savedGames));
        platform::LogSink::SetHandler({});
    }

    bench::TempGameFolder folder{"bench_item_drops"};
    DatabaseManager database;
    Session session;
    Game game;
    std::unique_ptr<RunningGameService> savedGames;
};

Coins& TheCoins() {
    static Coins coins;
    return coins;
}

class Drops {
  public:
    Drops() {
        platform::Screen::SetResolution(1280, 720);
        platform::Random::Shared().Seed(5);
        eye = platform::SceneObject::Create("eye");
        camera = eye->AddComponent<platform::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 360;
        eye->transform().SetPosition({0, 0, -100});
        manager = std::make_unique<ItemDropManager>();
        Release(kTapOnly, true);
        for (int i = 0; i < 120; ++i) Frame();  // the first batch lands and rests
        Release(kTapOnly, true);
        Release(kCollecting, false);
        Frame();
    }
    ~Drops() {
        manager.reset();
        for (auto& sprite : sprites) sprite->Destroy();
        platform::SceneObject::DestroyImmediate(eye.get());
        platform::Screen::Reset();
    }
    void Frame() {
        engine.RunFrame();
        manager->OnUpdate(TheCoins().session, camera.get(), true);
    }
    size_t Released() const { return manager->ItemDrops().size(); }
    // Released drops still falling, resting until tapped, and on their way to the HUD.
    std::vector<int> Phases() const {
        std::vector<int> phases(3, 0);
        for (const ItemDropPtr& drop : manager->ItemDrops())
            ++phases[!drop->CleanupTimerStarted() ? 0 : drop->AutoCollectLock() ? 1 : 2];
        return phases;
    }

  private:
    // Makes the drops and releases them all at the next update; the ones not waiting for a tap
    // are picked up at once.
    void Release(int count, bool tapOnly) {
        std::vector<ItemDropCtorPtr> ctors;
        for (int i = 0; i < count; ++i) {
            auto sprite = std::make_shared<BasicSprite>(
                std::nullopt, std::nullopt, Vector2(0, 0), 16, 16,
                std::make_shared<QuadHitObject>(Vector2(0, 0), 32, 32));
            sprite->PublicInitialize();
            sprites.push_back(sprite);
            ItemDropDefinition definition(3, sprite, Vector2(1000, 600), tapOnly);
            ctors.push_back(std::make_shared<ResourceDropCtor>(definition, 100, 1 + i % 7));
        }
        std::vector<Identity> ids;
        manager->AddDrops({0, 0, 0}, ctors, ids, world);
        manager->MarkForClearCurrentDrops();
        Frame();
    }

    platform::Engine engine{std::make_shared<platform::FixedStepClock>(1.0 / 60.0)};
    Simulation world;
    std::shared_ptr<platform::SceneObject> eye;
    std::shared_ptr<platform::Camera> camera;
    std::unique_ptr<ItemDropManager> manager;
    std::vector<std::shared_ptr<BasicSprite>> sprites;
};

void BM_ItemDropFrame(benchmark::State& state) {
    std::unique_ptr<Drops> drops;
    int frame = kFramesPerBuild;
    size_t released = 0;
    std::vector<int> phases;
    for (auto _ : state) {
        if (frame == kFramesPerBuild) {
            state.PauseTiming();
            drops.reset();
            drops = std::make_unique<Drops>();
            released = drops->Released();
            phases = drops->Phases();
            frame = 0;
            state.ResumeTiming();
        }
        drops->Frame();
        ++frame;
    }
    state.counters["released"] = static_cast<double>(released);
    state.counters["falling"] = phases.at(0);
    state.counters["resting"] = phases.at(1);
    state.counters["collecting"] = phases.at(2);
    state.counters["coins"] = TheCoins().game.resourceManager->Query(3);
}
BENCHMARK(BM_ItemDropFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
