// The game state's hot paths: a local save of a 1 MB state (nlohmann::ordered_json dumping the
// same state through the same atomic write as the baseline), reading back an action log of
// 10,000 lines (against nlohmann parsing the lines), and one crafting-slot purchase submitted
// for a world object in a town of 2,000 buildings.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "../tests/support/WorldBlueprints.h"
#include "TempGameFolder.h"
#include "TimesReporter.h"
#include "content/StaticContentLoader.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "gamestate/Game.h"
#include "gamestate/PersistedActionBuffer.h"
#include "gamestate/Player.h"
#include "gamestate/actions/PurchaseCraftingSlotAction.h"
#include "platform/services/FileSystem.h"
#include "session/LayerHooks.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"

#if __has_include(<nlohmann/json.hpp>)
#include <nlohmann/json.hpp>
// Defined only where the nlohmann header is found. Without it the two baseline benchmarks are not
// compiled, and Compare has no time to set against ours.
#define TOWN_HAVE_NLOHMANN 1
#endif

namespace {

using namespace town;

// Only the crafting-slot benchmark uses this number; the save benchmarks work theirs out from the
// JSON size.
constexpr int kBuildings = 2000;
constexpr int kActionLines = 10000;

// A saved town of about 1 MB: resources, then buildings with their saved keys.
DictPtr MakeState(int buildings) {
    // A fixed seed, drawn in a fixed order: two states of the same size are equal, so
    // BM_SaveLocally and BM_NlohmannDumpSave work on the same content.
    std::mt19937_64 random(42);
    auto farm = Dictionary::Create();
    auto resources = List::Create();
    for (int did : {2, 3, 4, 5}) {
        auto entry = Dictionary::Create();
        entry->Set("did", did);
        entry->Set("amount_earned", static_cast<int32_t>(random() % 100000));
        entry->Set("amount_spent", 0);
        resources->Add(entry);
    }
    farm->Set("resources", resources);
    auto list = List::Create();
    for (int i = 0; i < buildings; ++i) {
        auto building = Dictionary::Create();
        building->Set("label", "building-" + std::to_string(i));
        // Gives ids from 1000 to 1039, so many buildings share one.
        building->Set("did", static_cast<int32_t>(1000 + random() % 40));
        // Coordinates from 0.0 to 399.9 in steps of a tenth, which makes the writer format real
        // fractions and not just whole numbers.
        building->Set("x", static_cast<double>(random() % 4000) / 10.0);
        building->Set("y", static_cast<double>(random() % 4000) / 10.0);
        building->Set("flip", (random() & 1) == 1);
        building->Set("build_finish_time", uint64_t{1577836800} + random() % 100000);
        building->Set("activated_time", uint64_t{1577836800} + random() % 100000);
        building->Set("rent_ready_time", uint64_t{1577836800} + random() % 100000);
        building->Set("crafting_slots", 1);
        // The quotes and the tab have to be escaped in JSON, so the writer's escaping is part of
        // the measured work.
        building->Set("name", "A \"named\" house\tno. " + std::to_string(i));
        list->Add(building);
    }
    farm->Set("buildings", list);
    auto state = Dictionary::Create();
    state->Set("farm", farm);
    auto playtime = Dictionary::Create();
    playtime->Set("level", 1);
    playtime->Set("wts_start", 0);
    playtime->Set("last", 0);
    playtime->Set("time_at", 0);
    state->Set("playtime", playtime);
    return state;
}

// The number of buildings that makes a state of about 1 MB of JSON.
int BuildingsForOneMegabyte() {
    // Averages over a sample of 100 buildings, with the small fixed part of the state spread over
    // them. If the sample took 25,000 bytes, that would be 250 each and 1,048,576 / 250 = 4194
    // buildings.
    const size_t perBuilding = Json::Write(Value(MakeState(100))).size() / 100;
    return static_cast<int>((1024 * 1024) / perBuilding);
}

// A game over its own temporary folder. The order of the members matters: the folder is made
// before the player and the game, and the game is destroyed first, while the player, the loader
// and the folder still exist.
struct Town {
    bench::TempGameFolder folder{"town-game-state"};
    StaticContentLoader loader;
    std::shared_ptr<Player> player = std::make_shared<Player>("bench");
    std::unique_ptr<Game> game;

    explicit Town(DictPtr state) {
        // The buffer starts with an empty list of actions. It is made from the player before the
        // game takes it over; the player pointer itself is copied, so benchmarks can still ask
        // town.player for its paths.
        auto buffer = std::make_unique<PersistedActionBuffer>(*player, std::vector<DictPtr>{});
        game = std::make_unique<Game>(nullptr, std::move(state), player, loader, std::move(buffer),
                                      nullptr);
        game->CanSave = true;
    }
};

void BM_SaveLocally(benchmark::State& state) {
    Town town(MakeState(BuildingsForOneMegabyte()));
    size_t bytes = 0;
    for (auto _ : state) {
        std::optional<std::string> text = town.game->SaveLocally(0, true, false, false);
        // Keeps the length of the last saved text. Reported as a counter, it shows whether the
        // state really came out near 1 MB.
        bytes = text->size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SaveLocally)->Unit(benchmark::kMillisecond);

#ifdef TOWN_HAVE_NLOHMANN
void BM_NlohmannDumpSave(benchmark::State& state) {
    Town town(MakeState(BuildingsForOneMegabyte()));
    // ordered_json keeps the keys in the order they were read, so the dump has the same layout as
    // the game's own text. Parsing happens before the loop; only dump and write are timed.
    const auto state_json = nlohmann::ordered_json::parse(Json::Write(Value(town.game->gameState)));
    const std::string path = *town.player->CacheFile("game.json");
    // The player's folder has to be there before the loop writes game.json into it.
    platform::FileSystem::CreateDirectory(*town.player->CacheDir());
    for (auto _ : state) {
        const std::string text = state_json.dump();
        platform::FileSystem::WriteFileAtomic(path, text);
    }
}
BENCHMARK(BM_NlohmannDumpSave)->Unit(benchmark::kMillisecond);
#endif

// An action log of button taps and purchases, as the recorder writes it.
std::string ActionLog() {
    std::string text;
    for (int i = 0; i < kActionLines; ++i) {
        if (i % 2 == 0) {
            text += R"({"ts":)" + std::to_string(1577836800 + i) +
                    R"(,"type":"bt","target":"00000000-0000-0000-0000-000000000000","tag":")" +
                    std::to_string(1577836800 + i) + "_" + std::to_string(i) +
                    R"(","button_id":"StoreButton"})" + "\n";
        } else {
            text += R"({"ts":)" + std::to_string(1577836800 + i) + R"(,"type":"pr","target":"p-)" +
                    std::to_string(i) +
                    R"(","tag":null,"resources":{"3":100},"rmt_cost":{"2":5}})" + "\n";
        }
    }
    return text;
}

void BM_LoadActionListAndRead(benchmark::State& state) {
    Town town(MakeState(1));
    platform::FileSystem::CreateDirectory(*town.player->CacheDir());
    // Laid down after the town is built, whose own buffer was given no actions; the log reaches
    // only the buffers made in the loop.
    platform::FileSystem::WriteFileAtomic(*town.player->CacheFile("actions.json"), ActionLog());
    for (auto _ : state) {
        // The log is loaded again for a new buffer in each iteration, so reading, parsing and
        // building the buffer are all timed.
        PersistedActionBuffer buffer(*town.player,
                                     PersistedActionBuffer::LoadActionList(*town.player));
        benchmark::DoNotOptimize(buffer.GetAllUnackedActions().size());
    }
}
BENCHMARK(BM_LoadActionListAndRead)->Unit(benchmark::kMillisecond);

#ifdef TOWN_HAVE_NLOHMANN
void BM_NlohmannParseLines(benchmark::State& state) {
    // Needed here only for the player's folder and paths; one building keeps it small.
    Town town(MakeState(1));
    const std::string path = *town.player->CacheFile("actions.json");
    platform::FileSystem::CreateDirectory(*town.player->CacheDir());
    platform::FileSystem::WriteFileAtomic(path, ActionLog());
    for (auto _ : state) {
        // Read inside the loop, because the benchmark it is compared with also loads the log from
        // disk each time.
        const std::string text = *platform::FileSystem::ReadAllText(path);
        std::vector<nlohmann::ordered_json> lines;
        size_t start = 0;
        // Each round takes the text between start and the next newline, then moves past it. For
        // "a\nb\n" it parses "a" and "b", then finds no further newline at position 4 and stops.
        for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            lines.push_back(nlohmann::ordered_json::parse(text.substr(start, end - start)));
        benchmark::DoNotOptimize(lines.size());
    }
}
BENCHMARK(BM_NlohmannParseLines)->Unit(benchmark::kMillisecond);
#endif

// A state that does nothing on entering, leaving or simulating. It fills the machine the blueprint
// needs without adding work of its own.
class IdleState : public Simulated::StateAction {
  public:
    void Enter(Simulation&, Simulated&) override {}
    void Leave(Simulation&, Simulated&) override {}
    bool Simulate(Simulation&, Simulated&, Session&) override { return false; }
};

void BM_ModifyGameStateSimulatedSlot(benchmark::State& state) {
    Town town(MakeState(kBuildings));
    // Held here as well as by the game, and declared before the object built on it, so the
    // simulation outlives that object.
    auto world = std::make_shared<Simulation>();
    town.game->simulation = world;
    auto idle = std::make_shared<IdleState>();
    auto blueprint = test::WorldBlueprints::Make(EntityType::BUILDING, 1000,
                                                 test::WorldBlueprints::Machine({idle}), idle);
    // "building-1999", the last label MakeState writes, so a search from the front of the list
    // would pass all 2,000 buildings. The entity and the action must both carry this label to mean
    // the same saved building.
    const std::string label = "building-" + std::to_string(kBuildings - 1);
    auto object = std::make_shared<Simulated>(
        *world, test::WorldBlueprints::Entity(blueprint, label), platform::Vector2(10, 10));
    // MakeState saves one crafting slot. The increment comes before the use, so the first purchase
    // asks for 2, the next for 3, and no iteration repeats a value already set.
    int32_t slots = 1;
    for (auto _ : state) {
        town.game->ModifyGameStateSimulated(*object, std::make_shared<PurchaseCraftingSlotAction>(
                                                         Identity(label), nullptr, ++slots));
    }
}
BENCHMARK(BM_ModifyGameStateSimulatedSlot)->Unit(benchmark::kMicrosecond);

class GameStateReporter : public bench::TimesReporter {
  public:
    void Finalize() override {
        bench::TimesReporter::Finalize();
        Compare("BM_SaveLocally", "BM_NlohmannDumpSave");
        Compare("BM_LoadActionListAndRead", "BM_NlohmannParseLines");
        // Time gives an empty result when there is no figure for that name, and the line is then
        // left out.
        if (auto slot = Time("BM_ModifyGameStateSimulatedSlot"))
            std::printf("pcs on %d buildings: %.1f us per change\n", kBuildings, *slot);
    }

  private:
    // Prints only when both times are there. The factor is theirs divided by ours: 4 ms against 8
    // ms gives 2.00x, and a value below 1 means ours is the slower one.
    void Compare(const char* ours, const char* theirs) {
        auto a = Time(ours);
        auto b = Time(theirs);
        if (a && b)
            std::printf("%s %.2f ms vs %s %.2f ms: ours %.2fx as fast\n", ours, *a, theirs, *b,
                        *b / *a);
    }
};

}  // namespace

int main(int argc, char** argv) {
    // The records reach the economy managers through the start-up hooks.
    town::InstallLayerHooks();
    GameStateReporter reporter;
    return town::bench::RunBenchmarks(argc, argv, reporter);
}
