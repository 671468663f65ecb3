// Building one log-dump record with both in-memory logs full and a 1 MiB cached game file, and
// the whole dump (record, file, refused upload).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "LayerHooksAtStart.h"
#include "backend/core/Cirrant.h"
#include "backend/data/CirrantDictionary.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gamestate/Player.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Folders.h"
#include "platform/services/LogSink.h"
#include "session/Session.h"

namespace {

using namespace town;

// Target size for MakeGame, which stops adding buildings at 200 bytes below it. An entry takes at
// most 72 bytes with its comma, so the closing brackets still fit under 1 MiB.
constexpr size_t kGameBytes = 1024 * 1024;

// Log-like lines of varying numbers, so that gzip has realistic work.
std::string MakeLog(std::mt19937_64& random, size_t bytes) {
    std::string log;
    while (log.size() < bytes) {
        log += "Building " + std::to_string(random() % 5000) + " collected " +
               std::to_string(random() % 100000) + " coins at cell (" +
               std::to_string(random() % 200) + ", " + std::to_string(random() % 200) + ")\n";
    }
    // The loop overshoots by part of a line, so the text is cut to exactly the asked length and
    // its last line may end in the middle.
    log.resize(bytes);
    return log;
}

// A saved-game-like JSON text of about kGameBytes.
std::string MakeGame(std::mt19937_64& random) {
    std::string game = "{\"farm\":{\"buildings\":[";
    for (int i = 0; game.size() < kGameBytes - 200; ++i) {
        // The comma goes before every entry but the first, which keeps the list valid JSON however
        // many entries it takes.
        if (i) game += ",";
        game += "{\"did\":" + std::to_string(random() % 3000) + ",\"id\":\"" +
                std::to_string(random()) + "\",\"x\":" + std::to_string(random() % 400) +
                ",\"y\":" + std::to_string(random() % 400) + ",\"state\":\"idle\"}";
    }
    game += "]}}";
    return game;
}

// Folders, full logs, a started backend and a player with its game file, for the whole run.
struct Fixture {
    Fixture() {
        platform::LogSink::SetHandler([](platform::LogLevel, std::string_view) {});
        // The process id in the name keeps two runs at the same time from sharing, and deleting,
        // one folder.
        root = std::filesystem::temp_directory_path() /
               ("town_bench_logdump_" + std::to_string(::getpid()));
        // The "p1" folder must exist before game.json is written into it, and its name must match
        // the id given to Player below.
        std::filesystem::create_directories(root / "data" / "p1");
        platform::Folders::SetContentFolder((root / "content").string());
        platform::Folders::SetPersistentDataPath((root / "data").string());
        MVUtils::Init();
        Cirrant::SetInitialized(true);

        // The fixed seed gives the same logs and game in each run. All three texts draw from this
        // one generator, so reordering the calls changes their contents.
        std::mt19937_64 random(7);
        // Starting from the current state and replacing two texts leaves any other field of
        // LogState as it was.
        MVUtils::LogState state = MVUtils::SaveLogState();
        state.consoleLog = MakeLog(random, MVUtils::kMaxSaveLogLength);
        state.errorLog = MakeLog(random, MVUtils::kMaxSaveLogLength * 4);
        MVUtils::RestoreLogState(state);
        platform::FileSystem::WriteAllText((root / "data" / "p1" / "game.json").string(),
                                           MakeGame(random));
        session.SetThePlayer(std::make_shared<Player>("p1"));
        error.Data()->Set("did", Value(5));
    }
    ~Fixture() {
        // With an error code, a failed removal is ignored; the throwing overload could end the
        // program from inside a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    // Puts the logs back to full, as they were before the dump's own lines.
    void RestoreLogs() { MVUtils::RestoreLogState(logs); }

    std::filesystem::path root;
    Session session;
    Exception error{"bench failure"};
    // Filled by TheFixture after construction, not by the constructor, so RestoreLogs is only
    // meaningful on the object TheFixture returns.
    MVUtils::LogState logs;
};

Fixture& TheFixture() {
    static Fixture fixture;
    // The second static runs its lambda once, after the fixture is built, so the snapshot holds
    // the full logs before the first benchmark adds lines to them.
    static bool saved = [] {
        fixture.logs = MVUtils::SaveLogState();
        return true;
    }();
    (void)saved;
    return fixture;
}

void BM_LogDumpRecordBuild(benchmark::State& state) {
    Fixture& f = TheFixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.RestoreLogs();
        // A new record for each iteration, made while the clock is stopped, so no iteration finds
        // keys left by the one before.
        auto record = std::make_shared<CirrantDictionary>();
        state.ResumeTiming();
        MVUtils::LogDump(&f.session, "bench", &f.error, record);
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_LogDumpRecordBuild)->Unit(benchmark::kMillisecond);

void BM_LogDumpWrittenAndSent(benchmark::State& state) {
    Fixture& f = TheFixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.RestoreLogs();
        state.ResumeTiming();
        // A null record is the only difference from the call in BM_LogDumpRecordBuild, so the two
        // times can be set against each other.
        MVUtils::LogDump(&f.session, "bench", &f.error, nullptr);
    }
}
BENCHMARK(BM_LogDumpWrittenAndSent)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return town::bench::RunWithLayerHooks(argc, argv); }
