// Unlocking 500 saved six-ingredient recipes at load: the crafting manager, whose deep pass
// looks only at recipes that make or take the new product, against a pass over every recipe
// after each unlock (the sets are checked equal once per run).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "LayerHooksAtStart.h"
#include "TempGameFolder.h"
#include "content/DatabaseManager.h"
#include "economy/crafting/CraftingManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "platform/services/Folders.h"
#include "platform/services/LogSink.h"
#include "platform/services/Random.h"
#include "world/simulation/ITriggerObserver.h"
#include "world/simulation/TriggerRouter.h"

namespace {

using namespace town;

// Recipe dids run from 2000 to 2000 + kRecipes - 1, and each did is also its recipe's product id,
// so the row writer, the ingredient draw and the shuffle all depend on this count.
constexpr int kRecipes = 500;

// The one observer on the game's trigger router, so a trigger routed during an unlock costs almost
// nothing beyond its delivery.
class NullObserver : public ITriggerObserver {
  public:
    void ProcessTrigger(const TriggerPtr& trigger, Game&) override {
        benchmark::DoNotOptimize(trigger.get());
    }
};

// Recipes 2000..2499, each making its own did from six products of other recipes (or coins).
struct Fixture {
    Fixture() {
        namespace fs = std::filesystem;
        // Log lines are dropped while the fixture lives, which keeps their output out of the
        // timings; the destructor sets an empty handler again.
        platform::LogSink::SetHandler([](platform::LogLevel, std::string_view) {});
        const fs::path sheets = folder.Shipped() / "Spreadsheets";
        fs::create_directories(sheets);
        // The stream is a temporary, so the lookup sheet is flushed and closed at the end of this
        // statement, before the database reads it.
        std::ofstream(sheets / "Database_LookUp.csv")
            << "s_name,s_file\nname,file\nRecipes,Recipes.csv\n";
        std::ofstream out(sheets / "Recipes.csv");
        out << "i_id,i_did,i_product id,i_building id,i_craft time,i_minimum level,i_group order,"
               "i_ignore recipe cap,i_ignore random recipe quest,s_name,s_tag,"
               "s_craft  description,s_start sound,s_ready sound,s_start sound beat,"
               "s_ready sound beat,s_product group,s_garden display started,"
               "s_garden display half,s_garden display done,i_coral bits amount 1,"
               "i_coral bits amount 2,i_coral bits amount 3,f_coral bits odds 1,"
               "f_coral bits odds 2,f_coral bits odds 3,i_xp reward,i_amount crafted";
        for (int i = 1; i <= 6; ++i) out << ",i_ingredient id " << i;
        for (int i = 1; i <= 6; ++i) out << ",i_ingredient amount " << i;
        out << "\n-\n";
        // The fixed seed repeats the same recipes and order in each run. The shuffle draws from
        // the same generator, so one extra draw above it changes the order too.
        platform::Random random(11);
        for (int i = 0; i < kRecipes; ++i) {
            // Values go by position and must follow the header's columns: for i = 7 the row starts
            // 7,2007,2007,20,60.
            const int did = 2000 + i;
            out << i << "," << did << "," << did << ",20,60,1,1,0,0,r" << i << ",t" << i
                << ",n/a,n/a,n/a,n/a,n/a,g,n/a,n/a,n/a,-1,-1,-1,0,0,0,1,1";
            std::vector<int> ingredients;
            while (ingredients.size() < 6) {
                // About one draw in ten gives 3, the others a product from 2000 to 2499. The
                // recipe's own product and ids already held are drawn again, so the six are
                // distinct.
                int id = random.Next(0, 10) == 0 ? 3 : 2000 + random.Next(0, kRecipes);
                bool repeated = id == did;
                for (int held : ingredients) repeated = repeated || held == id;
                if (!repeated) ingredients.push_back(id);
            }
            for (int id : ingredients) out << "," << id;
            for (int k = 0; k < 6; ++k) out << ",1";
            out << "\n";
            order.push_back(did);
        }
        // Unlike the lookup sheet's stream, this one lives to the end of the constructor; without
        // the close, buffered rows could be missing when the database loads.
        out.close();
        // A Fisher-Yates shuffle: position i swaps with one from 0 to i, so recipes are often
        // unlocked before their ingredients.
        for (int i = kRecipes - 1; i > 0; --i) std::swap(order[i], order[random.Next(0, i + 1)]);
        database.Initialize();
        database.LoadDatabaseFromCSV("Database_LookUp.csv");
        game.triggerRouter = std::make_shared<TriggerRouter>(
            TriggerRouter::ObserverList{std::make_shared<NullObserver>()});
    }
    ~Fixture() { platform::LogSink::SetHandler({}); }

    // Declared first, so the folder exists before the database and the game and is removed after
    // them.
    bench::TempGameFolder folder{"bench_crafting"};
    DatabaseManager database;
    Game game;
    // The saved farm "recipes", in the order a load unlocks them.
    std::vector<int32_t> order;
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

// The pass over every recipe after each unlock, on sets of its own.
IdSet FullPassUnlocks(const CraftingManager& crafting, const std::vector<int32_t>& order) {
    IdSet shallow, deep;
    for (int32_t did : order) {
        shallow.insert(crafting.GetRecipeById(did)->productId);
        // An unlock can complete recipes unlocked earlier: if 2001 needs 2002 and comes first, it
        // enters deep only at 2002's turn. Readiness depends on shallow alone, so one pass per
        // unlock is enough, about 500 x 500 recipe visits in all.
        for (const auto& [id, recipe] : crafting.Recipes()) {
            if (!shallow.count(recipe->productId) || deep.count(recipe->productId)) continue;
            bool ready = true;
            // Ids 2 and 3 count as available without any unlock.
            for (const auto& [ingredient, amount] : *recipe->cost->ResourceAmounts())
                ready = ready && (shallow.count(ingredient) || ingredient == 2 || ingredient == 3);
            if (ready) deep.insert(recipe->productId);
        }
    }
    return deep;
}

// Both benchmarks call this before timing, and the library may run each of them several times; the
// flag keeps the work to one pass. A mismatch aborts, so no times are reported for differing
// results.
void CheckEqualSets() {
    static bool checked = false;
    if (checked) return;
    checked = true;
    Fixture& f = Shared();
    CraftingManager crafting(f.database);
    for (int32_t did : f.order) crafting.UnlockRecipe(did, f.game);
    IdSet ours = crafting.UnlockedProductsDeepCopy();
    IdSet full = FullPassUnlocks(crafting, f.order);
    // Ordered copies make the comparison independent of how IdSet orders its ids.
    std::set<int32_t> a(ours.begin(), ours.end()), b(full.begin(), full.end());
    if (a != b) {
        std::cerr << "deep sets differ: " << a.size() << " against " << b.size() << "\n";
        std::abort();
    }
}

void BM_UnlockSavedRecipes(benchmark::State& state) {
    CheckEqualSets();
    Fixture& f = Shared();
    for (auto _ : state) {
        state.PauseTiming();
        // Unlocks accumulate in the manager, so each iteration needs a new one, built while the
        // clock is stopped.
        CraftingManager crafting(f.database);
        state.ResumeTiming();
        for (int32_t did : f.order) crafting.UnlockRecipe(did, f.game);
        benchmark::DoNotOptimize(crafting.UnlockedProductsDeepCopy().size());
    }
}
BENCHMARK(BM_UnlockSavedRecipes)->Unit(benchmark::kMillisecond);

void BM_FullPassPerUnlock(benchmark::State& state) {
    CheckEqualSets();
    Fixture& f = Shared();
    // One manager serves all iterations, since the full pass only reads its recipes and starts
    // from empty sets on each call.
    CraftingManager crafting(f.database);
    for (auto _ : state) benchmark::DoNotOptimize(FullPassUnlocks(crafting, f.order).size());
}
BENCHMARK(BM_FullPassPerUnlock)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return town::bench::RunWithLayerHooks(argc, argv); }
