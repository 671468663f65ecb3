// One tap of the paving mode in a town of 2,000 buildings: the ray to the ground, the tile's type
// and purchase, the placement query for debris, the payment and the working list, as the mode
// runs them. The taps lay and then lift 100 seeded free tiles in turn, so the town is the same
// after each round; a tap must stay well under a millisecond.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BuildingTown.h"
#include "HouseGrid.h"
#include "LayerHooksAtStart.h"
#include "ResourceSheets.h"
#include "content/Cost.h"
#include "content/ResourceManager.h"
#include "foundation/Dictionary.h"
#include "gui/toolkit/KXGUIEvent.h"
#include "session/modes/Paving.h"
#include "world/grid/TerrainType.h"

namespace {

using namespace town;
using platform::Vector2;

constexpr int kTiles = 100;

// The town of 2,000 houses, the currencies and the level with the soft currency in plenty, and
// the paving mode as its entry leaves it (the price of a tile, an empty total), less the HUD form.
struct PavingTown {
    bench::BuildingTown town{"paving_tap", false};
    // The resource sheets in a list of their own: the town's list names only the terrain's.
    DatabaseManager resourceSheets;
    bench::HouseGrid grid{town};
    std::vector<Vector2> taps;
    Session::Paving mode;

    PavingTown() {
        const std::filesystem::path sheets = town.folder.Shipped() / "Spreadsheets";
        std::ofstream(sheets / "Resource_LookUp.csv") << bench::RESOURCE_SHEET_LIST;
        bench::WriteStoreOrderAndConversions(sheets);
        std::ofstream(sheets / "Resources.csv")
            << bench::RESOURCES_HEADER
            << "0,2,-1,Jelly,n/a,0,0,0,0,0,-1,-1,-1,-1,n/a,n/a,n/a,hard_currency,n/a,-1,-1\n"
               "1,3,-1,Coins,n/a,0,0,0,0,0,-1,-1,-1,-1,n/a,n/a,n/a,soft_currency,n/a,-1,-1\n"
               "2,4,-1,Level,n/a,0,0,0,0,0,-1,-1,-1,-1,n/a,n/a,n/a,level,n/a,-1,-1\n";
        resourceSheets.Initialize();
        resourceSheets.LoadDatabaseFromCSV("Resource_LookUp.csv");
        town.game.resourceManager =
            std::make_shared<ResourceManager>(&town.session, resourceSheets);

        town.game.terrain = std::shared_ptr<Terrain>(town.terrain.get(), [](Terrain*) {});
        town.session.SetTheGame(std::shared_ptr<Game>(&town.game, [](Game*) {}));
        town.game.resourceManager->Add(ResourceManager::SOFT_CURRENCY, 1'000'000'000, town.game);

        auto price = std::make_shared<Dictionary>();
        price->Set(std::to_string(ResourceManager::SOFT_CURRENCY), 5);
        mode.segmentCost = Cost::FromDict(price);
        mode.totalCost = std::make_shared<Cost>();

        // Tiles in the free column between two houses (x 100..120 of each 80-unit cell), rows
        // across the town's middle.
        std::mt19937 random(20261229);
        std::uniform_int_distribution<int> cell(10, 34);
        std::uniform_int_distribution<int> row(40, 130);
        for (int i = 0; i < kTiles; ++i) {
            const float x = 110.0f + 80.0f * static_cast<float>(cell(random));
            const float y = 20.0f * static_cast<float>(row(random)) + 10.0f;
            taps.push_back(Pixel(Vector2(x, y)));
        }
    }
    ~PavingTown() {
        town.session.SetTheGame(nullptr);
        town.game.terrain.reset();
        town.game.simulation.reset();
        town.game.resourceManager.reset();
    }
    Vector2 Pixel(Vector2 ground) const { return grid.Pixel(ground); }
    void Tap(Vector2 pixel) {
        KXGUIEvent evt(nullptr);
        evt.type = Quen::ZNEvent::TAP;
        evt.position = pixel;
        mode.HandleKXGUIEvent(evt, town.session);
    }
};

// One tap an iteration: the 100 tiles laid, then lifted, in turn.
void BM_PavingTap(benchmark::State& state) {
    PavingTown paving;
    // A round before timing: how many of the taps lay a tile (none would mean every tap was
    // refused), then the same round lifts them again.
    ResourceManager& resources = *paving.town.game.resourceManager;
    const int32_t start = resources.Query(ResourceManager::SOFT_CURRENCY);
    for (const Vector2& tap : paving.taps) paving.Tap(tap);
    const size_t laid = paving.mode.workingList.size();
    state.counters["paid_per_round"] =
        static_cast<double>(start - resources.Query(ResourceManager::SOFT_CURRENCY));
    for (const Vector2& tap : paving.taps) paving.Tap(tap);
    size_t next = 0;
    for (auto _ : state) {
        paving.Tap(paving.taps[next % kTiles]);
        ++next;
    }
    state.counters["objects"] = bench::HouseGrid::kHouses;
    state.counters["laid_per_round"] = static_cast<double>(laid);
}
BENCHMARK(BM_PavingTap)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return town::bench::RunWithLayerHooks(argc, argv); }
