// Resource queries over a 300-resource table, and adds and spends routed to one observer.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "LayerHooksAtStart.h"
#include "ResourceSheets.h"
#include "TempGameFolder.h"
#include "content/DatabaseManager.h"
#include "content/ResourceManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "platform/services/Folders.h"
#include "platform/services/LogSink.h"
#include "services/analytics/KXAnalytics.h"
#include "session/Session.h"
#include "world/simulation/ITriggerObserver.h"
#include "world/simulation/TriggerRouter.h"

namespace {

using namespace town;

// Times ResourceManager's Query, HasEnough and an Add and Spend pair. One static fixture writes
// the content sheets to a temp folder, loads them into the database and builds the manager on top.
// The benchmarks share that fixture and step through the same dids, so state left by one is there
// for the next.
class CountingObserver : public ITriggerObserver {
  public:
    void ProcessTrigger(const TriggerPtr& trigger, Game&) override {
        benchmark::DoNotOptimize(trigger.get());
        ++count;
    }
    int64_t count = 0;
};

// A database of 300 resources (dids 1000..1299 plus the level and XP) in a temp content folder.
struct Fixture {
    // The sheets must be on disk before the database loads them, and the database loaded before
    // the manager is built from it. The handler that drops log messages goes in first, so it
    // covers the loading too.
    Fixture() {
        namespace fs = std::filesystem;
        platform::LogSink::SetHandler([](platform::LogLevel, std::string_view) {});
        const fs::path sheets = folder.Shipped() / "Spreadsheets";
        fs::create_directories(sheets);
        std::ofstream(sheets / "Database_LookUp.csv") << bench::RESOURCE_SHEET_LIST;
        bench::WriteStoreOrderAndConversions(sheets);
        std::ofstream out(sheets / "Resources.csv");
        out << bench::RESOURCES_HEADER;
        for (int i = 0; i < 300; ++i) {
            // Rows 0 and 1 become did 4 (level) and did 5 (xp), so the plain resources start at
            // 1002 (i = 2) and end at 1299 (i = 299), the range the benchmarks cycle through.
            const int did = i == 0 ? 4 : i == 1 ? 5 : 1000 + i;
            const char* type = i == 0 ? "level" : i == 1 ? "xp" : "n/a";
            out << i << "," << did << ",-1,r" << i << ",n/a,0,0,0,0,0,-1,-1,-1,-1,n/a,n/a,n/a,"
                << type << ",n/a,-1,-1\n";
        }
        // The stream is still in scope here, so without this close the last rows could sit in its
        // buffer while the load below reads a cut-off sheet.
        out.close();
        database.Initialize();
        database.LoadDatabaseFromCSV("Database_LookUp.csv");
        manager = std::make_unique<ResourceManager>(&session, database);
        observer = std::make_shared<CountingObserver>();
        game.triggerRouter = std::make_shared<TriggerRouter>(TriggerRouter::ObserverList{observer});
        game.analytics = std::make_shared<KXAnalytics>();
    }
    ~Fixture() { platform::LogSink::SetHandler({}); }

    // Members are destroyed in reverse order: the manager goes before the session and database it
    // was built from, and the folder goes last.
    bench::TempGameFolder folder{"bench_resources"};
    DatabaseManager database;
    Session session;
    Game game;
    std::unique_ptr<ResourceManager> manager;
    std::shared_ptr<CountingObserver> observer;
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void BM_Query(benchmark::State& state) {
    Fixture& f = Shared();
    int32_t did = 1002;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.manager->Query(did));
        did = did == 1299 ? 1002 : did + 1;
    }
}
BENCHMARK(BM_Query);

void BM_HasEnough(benchmark::State& state) {
    Fixture& f = Shared();
    int32_t did = 1002;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f.manager->HasEnough(did, 1));
        did = did == 1299 ? 1002 : did + 1;
    }
}
BENCHMARK(BM_HasEnough);

void BM_AddThenSpend(benchmark::State& state) {
    Fixture& f = Shared();
    int32_t did = 1002;
    for (auto _ : state) {
        // The add comes first so that the spend of the same 3 has something to take.
        f.manager->Add(did, 3, f.game);
        f.manager->Spend(did, 3, f.game);
        did = did == 1299 ? 1002 : did + 1;
    }
    state.SetItemsProcessed(state.iterations() * 2);  // calls
}
BENCHMARK(BM_AddThenSpend);

}  // namespace

int main(int argc, char** argv) { return town::bench::RunWithLayerHooks(argc, argv); }
