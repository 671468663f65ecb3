// The session's own share of a frame and its mailbox under contention. An empty frame
// (ProcessStateChanges plus OnUpdate with a game loaded and running and nothing due) beside the
// engine's bare frame (no scene objects), with the allocations of each; four threads each
// posting and taking 10,000 mailbox values beside a bare mutex-guarded map doing the same; and
// picking the best of 500 world objects under a touch, 20 of them under it, beside the bare
// scene query of the same ray; and the account resolution comparing a 1 MB server save with a
// 1 MB local save (the server save's conversion, the local file read and parsed, both summaries)
// beside two bare Json::Parse calls of the same texts.
#include "session/Session.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <mutex>
#include <random>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "BareObjects.h"
#include "CountedAllocations.h"
#include "LayerHooksAtStart.h"
#include "PickingGround.h"
#include "TempGameFolder.h"
#include "backend/accounts/CirrantKnownAccounts.h"
#include "backend/core/CirrantInternal.h"
#include "backend/data/CirrantDictionary.h"
#include "content/StaticContentLoader.h"
#include "foundation/Dictionary.h"
#include "foundation/Json.h"
#include "foundation/Value.h"
#include "gamestate/Game.h"
#include "gamestate/PersistedActionBuffer.h"
#include "gamestate/Player.h"
#include "gui/toolkit/localization/Language.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FixedStepClock.h"
#include "platform/engine/Ray.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Folders.h"
#include "presentation/KXCamera.h"
#include "session/modes/SelectionPrioritizer.h"
#include "session/states/ResolveUser.h"
#include "world/grid/AlignedBox.h"
#include "world/grid/Scene.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/entities/CoreEntity.h"

namespace {

using namespace town;

constexpr int kMailboxValues = 10'000;
// The keys a thread posts under: few enough that values replace one another.
constexpr int kKeysPerThread = 64;

// The smallest game state a game loads from.
DictPtr SmallState() {
    auto farm = Dictionary::Create();
    farm->Set("resources", List::Create());
    farm->Set("buildings", List::Create());
    auto playtime = Dictionary::Create();
    playtime->Set("level", 1);
    playtime->Set("wts_start", 0);
    playtime->Set("last", 0);
    playtime->Set("time_at", 0);
    auto state = Dictionary::Create();
    state->Set("farm", farm);
    state->Set("playtime", playtime);
    return state;
}

void ReportAllocations(benchmark::State& state, uint64_t before) {
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before) /
                           static_cast<double>(state.iterations()));
}

void BM_SessionEmptyFrame(benchmark::State& state) {
    bench::TempGameFolder folder("town-session");
    // Online, without asking the network interfaces.
    CirrantInternal::SetReachabilitySource([] { return true; });
    platform::Engine engine(std::make_shared<platform::FixedStepClock>(1.0 / 60.0));
    StaticContentLoader loader;
    auto player = std::make_shared<Player>("bench");
    Session session;
    session.SetTheGame(std::make_shared<Game>(
        nullptr, SmallState(), player, loader,
        std::make_unique<PersistedActionBuffer>(*player, std::vector<DictPtr>{}), nullptr));
    session.gameInitialized = true;
    // Warm: the first frames fill what the frame keeps.
    for (int i = 0; i < 10; ++i) {
        engine.RunFrame();
        session.ProcessStateChanges();
        session.OnUpdate();
    }
    const uint64_t before = bench::Allocations();
    for (auto _ : state) {
        session.ProcessStateChanges();
        session.OnUpdate();
    }
    ReportAllocations(state, before);
    CirrantInternal::SetReachabilitySource(nullptr);
}
BENCHMARK(BM_SessionEmptyFrame)->Unit(benchmark::kNanosecond);

void BM_EngineBareFrame(benchmark::State& state) {
    platform::Engine engine(std::make_shared<platform::FixedStepClock>(1.0 / 60.0));
    for (int i = 0; i < 10; ++i) engine.RunFrame();
    const uint64_t before = bench::Allocations();
    for (auto _ : state) engine.RunFrame();
    ReportAllocations(state, before);
}
BENCHMARK(BM_EngineBareFrame)->Unit(benchmark::kNanosecond);

// The keys of the running thread, made before the timing.
std::vector<std::string> ThreadKeys(int thread) {
    std::vector<std::string> keys;
    for (int k = 0; k < kKeysPerThread; ++k)
        keys.push_back("reply_" + std::to_string(thread) + "_" + std::to_string(k));
    return keys;
}

void BM_SessionMailbox(benchmark::State& state) {
    static Session* session = nullptr;
    if (state.thread_index() == 0) session = new Session();
    const std::vector<std::string> keys = ThreadKeys(state.thread_index());
    int64_t taken = 0;
    for (auto _ : state) {
        for (int i = 0; i < kMailboxValues; ++i) {
            const std::string& key = keys[static_cast<size_t>(i % kKeysPerThread)];
            session->AddAsyncResponse(key, Value(i), false);
            taken += session->CheckAsyncRequest(key).IsNull() ? 0 : 1;
        }
    }
    benchmark::DoNotOptimize(taken);
    state.SetItemsProcessed(state.iterations() * kMailboxValues);
    if (state.thread_index() == 0) {
        delete session;
        session = nullptr;
    }
}
BENCHMARK(BM_SessionMailbox)->Threads(4)->UseRealTime()->Unit(benchmark::kMillisecond);

// The floor: one lock and one map, nothing else.
struct BareMailbox {
    std::mutex lock;
    std::unordered_map<std::string, Value> values;

    void Post(const std::string& key, Value value) {
        std::lock_guard<std::mutex> guard(lock);
        values[key] = std::move(value);
    }
    Value Take(const std::string& key) {
        std::lock_guard<std::mutex> guard(lock);
        auto found = values.find(key);
        if (found == values.end()) return Value();
        Value taken = std::move(found->second);
        values.erase(found);
        return taken;
    }
};

void BM_BareMutexMap(benchmark::State& state) {
    static BareMailbox* mailbox = nullptr;
    if (state.thread_index() == 0) mailbox = new BareMailbox();
    const std::vector<std::string> keys = ThreadKeys(state.thread_index());
    int64_t taken = 0;
    for (auto _ : state) {
        for (int i = 0; i < kMailboxValues; ++i) {
            const std::string& key = keys[static_cast<size_t>(i % kKeysPerThread)];
            mailbox->Post(key, Value(i));
            taken += mailbox->Take(key).IsNull() ? 0 : 1;
        }
    }
    benchmark::DoNotOptimize(taken);
    state.SetItemsProcessed(state.iterations() * kMailboxValues);
    if (state.thread_index() == 0) {
        delete mailbox;
        mailbox = nullptr;
    }
}
BENCHMARK(BM_BareMutexMap)->Threads(4)->UseRealTime()->Unit(benchmark::kMillisecond);

// A 12 x 12-sector ground (1440 x 1440 world units) with 500 objects: 20 squares of 60 units
// around (700, 700), each covering it, and 480 seeded ones elsewhere; an orthographic camera at
// (720, 720) below the ground, looking up and a little aside, one pixel per world unit.
struct PickingTown : bench::PickingGround {
    static constexpr int kObjects = 500;
    static constexpr int kUnderPoint = 20;

    platform::Vector2 touch;

    PickingTown() : PickingGround("town-picking") {
        std::mt19937 random(20261229);
        std::uniform_real_distribution<float> offset(-25.0f, 25.0f);
        std::uniform_real_distribution<float> where(850.0f, 1400.0f);
        for (int i = 0; i < kObjects; ++i) {
            const bool under = i % (kObjects / kUnderPoint) == 0;
            const platform::Vector2 position =
                under ? platform::Vector2(700.0f + offset(random), 700.0f + offset(random))
                      : platform::Vector2(where(random), where(random));
            Blueprint blueprint;
            bench::MakeBareObject(blueprint, 1);
            blueprint.Invariable().SetItem(
                "footprint",
                Value::FromObject(std::make_shared<AlignedBox>(-30.0f, 30.0f, -30.0f, 30.0f)));
            auto core = std::make_shared<CoreEntity>(Identity("p" + std::to_string(i)), blueprint);
            objects.push_back(std::make_unique<Simulated>(world, core, position));
            objects.back()->SetUseFootprintIntersection(true);
            world.scene->Add(*objects.back());
        }
        world.scene->OnUpdate(objects);
        MakeCamera(360);
        eye->transform().SetPosition({720, 720, -100});
        // Aside a little, as a slanted view: the scene finds nothing along a ray straight up.
        eye->transform().LookAt({730, 730, 0});
        const platform::Vector3 pixel = sceneCamera->WorldToScreenPoint({700, 700, 0});
        touch = platform::Vector2(pixel.x, pixel.y);
        std::vector<Simulated*> found;
        world.scene->Find(TouchRay(), found);
        if (found.size() != kUnderPoint)
            throw std::runtime_error("the touch ray finds " + std::to_string(found.size()) +
                                     " objects, not 20");
    }

    platform::Ray TouchRay() const {
        return sceneCamera->ScreenPointToRay(platform::Vector3(touch.x, touch.y, 0));
    }
};

PickingTown& ThePickingTown() {
    static PickingTown town;
    return town;
}

void BM_FindBestSimulatedUnderPoint(benchmark::State& state) {
    PickingTown& town = ThePickingTown();
    platform::Ray ray;
    for (auto _ : state) {
        Session::SelectionPrioritizer prioritizer(town.sceneCamera.get());
        benchmark::DoNotOptimize(Session::FindBestSimulatedUnderPoint(
            prioritizer, town.world, *town.camera, town.touch, ray));
    }
}
BENCHMARK(BM_FindBestSimulatedUnderPoint)->Unit(benchmark::kMicrosecond);

// The floor: the scene's own query of the same ray into a kept list.
void BM_SceneFindSameRay(benchmark::State& state) {
    PickingTown& town = ThePickingTown();
    const platform::Ray ray = town.TouchRay();
    std::vector<Simulated*> found;
    for (auto _ : state) {
        town.world.scene->Find(ray, found);
        benchmark::DoNotOptimize(found.data());
    }
}
BENCHMARK(BM_SceneFindSameRay)->Unit(benchmark::kMicrosecond);

// A saved game of about 1 MB: 4,000 buildings with their timers, the two currencies the
// summary reads, played last at the time given.
std::string MegabyteSave(int last) {
    std::string text = R"({"playtime":{"level":31,"last":)" + std::to_string(last) +
                       R"(},"farm":{"resources":[{"did":3,"amount_earned":90210},)"
                       R"({"did":2,"amount_earned":77}],"buildings":[)";
    for (int i = 0; text.size() < 1'000'000; ++i) {
        if (i > 0) text += ",";
        text += R"({"label":"building-)" + std::to_string(i) +
                R"(-0000-0000-0000-000000000000","did":)" + std::to_string(1000 + i % 50) +
                R"(,"x":)" + std::to_string(i % 60) + R"(,"y":)" + std::to_string(i / 60) +
                R"(,"build_finish_time":1577836800,"rent_ready_time":1577840400,)"
                R"("flipped":false,"state":"idle","upgrade_level":2})";
    }
    return text + "]}}";
}

// The comparison the account resolution makes before it offers a choice: both saves read
// (the server's converted, the local file parsed) and summarised.
void BM_ResolveUserCompareSaves(benchmark::State& state) {
    bench::TempGameFolder folder("town-resolve");
    // The session is made over the shipped content, which holds its settings.
    platform::Folders::SetContentFolder(std::string(TOWN_SOURCE_DIR) + "/content");
    platform::Engine engine(std::make_shared<platform::FixedStepClock>(1.0 / 60.0));
    Language::SetCurrentSheet({});
    const std::string serverText = MegabyteSave(1577836800);
    const std::string localText = MegabyteSave(1577836700);
    platform::FileSystem::CreateDirectory(folder.Root().string() + "/data/me");
    platform::FileSystem::WriteAllText(folder.Root().string() + "/data/me/game.json", localText);
    const auto serverSession = std::make_shared<CirrantDictionary>(serverText);
    Session session;
    session.SetThePlayer(std::make_shared<Player>("me"));
    Session::ResolveUser resolve;
    resolve.last_account = std::make_shared<CirrantKnownAccounts::CirrantPlayerData>();
    resolve.last_account->cirrantTag = "me";
    for (auto _ : state) {
        resolve.ReadPossibleGamestates(session, serverSession);
        benchmark::DoNotOptimize(resolve.CompareSaves(session));
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<int64_t>(serverText.size() + localText.size()));
    Language::Reset();
}
BENCHMARK(BM_ResolveUserCompareSaves)->Unit(benchmark::kMillisecond);

// The floor: the same two texts parsed, nothing else.
void BM_BareParseTwoSaves(benchmark::State& state) {
    const std::string serverText = MegabyteSave(1577836800);
    const std::string localText = MegabyteSave(1577836700);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Json::Parse(serverText));
        benchmark::DoNotOptimize(Json::Parse(localText));
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<int64_t>(serverText.size() + localText.size()));
}
BENCHMARK(BM_BareParseTwoSaves)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return town::bench::RunWithLayerHooks(argc, argv); }
