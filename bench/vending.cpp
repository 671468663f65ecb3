// Restocking a vendor of 100 general items into 12 slots: the vending manager's insertion
// shuffle against a plain Fisher-Yates shuffle of the same items on the same kind of source,
// each making the same 12 offers.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "LayerHooksAtStart.h"
#include "TempGameFolder.h"
#include "content/Blueprint.h"
#include "content/DatabaseManager.h"
#include "content/EntityType.h"
#include "economy/vending/VendingDecorator.h"
#include "economy/vending/VendingManager.h"
#include "platform/services/LogSink.h"
#include "platform/services/Random.h"
#include "world/simulation/entities/EntityCtor.h"

namespace {

using namespace town;

// Writes vendor and stock sheets into a temporary game folder, loads them through the game's own
// database and times restocking on the result. Both benchmarks share one fixture, built when the
// first of them asks for it and kept until the program ends, so loading stays out of the timed
// loops. One has the manager restock the building's vendor and reads the offers back by building
// id; the other takes the definition and stock items from the same manager but fills a local
// table.
constexpr int kItems = 100;
constexpr int kSeed = 5;

// Vendor 1 lists items 1000..1099, each of 5 or 10 units at 100 coins (0.7) or 2 gems (0.3).
struct Fixture {
    Fixture() {
        platform::LogSink::SetHandler([](platform::LogLevel, std::string_view) {});
        std::string vendors =
            "i_id,i_did,i_general items,i_special items,i_background color r,"
            "i_background color g,i_background color b,s_session action id,"
            "s_cancel button texture,s_title texture,s_title icon texture,s_button label,"
            "s_open sound,s_close sound,s_music,i_jelly restock cost";
        // Cells match headers by position: 16 fixed columns, then item columns 1 to 100, then one
        // special item. The row below is built in that order, so did 1000 lands under "did 1" and
        // the closing -1 under the special item.
        for (int i = 1; i <= kItems; ++i) vendors += ",i_general item did " + std::to_string(i);
        vendors += ",i_special item did 1\n-\n0,1," + std::to_string(kItems) +
                   ",1,0,0,0,s,c,t,i,Buy,o,c,null,5";
        std::string stock =
            "i_id,i_did,i_max instances,i_max costs,i_min level,s_name,s_description,s_icon,"
            "i_recipe did,i_instance 1,i_instance 2,i_cost type 1,f_cost odds 1,i_cost 1,"
            "i_cost type 2,f_cost odds 2,i_cost 2\n-\n";
        for (int i = 0; i < kItems; ++i) {
            vendors += "," + std::to_string(1000 + i);
            stock += std::to_string(i) + "," + std::to_string(1000 + i) +
                     ",2,2,1,n,d,i,101,5,10,3,0.7,100,2,0.3,2\n";
        }
        vendors += ",-1\n";
        // The lookup sheet names the other two, and all three must be in the folder before the
        // database loads.
        folder.Ship("Spreadsheets/Database_LookUp.csv",
                    "s_name,s_file\nname,file\nVendors,Vendors.csv\n"
                    "VendingStock,VendingStock.csv\n");
        folder.Ship("Spreadsheets/Vendors.csv", vendors);
        folder.Ship("Spreadsheets/VendingStock.csv", stock);
        database.Initialize();
        database.LoadDatabaseFromCSV("Database_LookUp.csv");
        platform::Random::Shared().Seed(kSeed);
        vending = std::make_unique<VendingManager>(database);
        auto blueprint = std::make_shared<Blueprint>();
        blueprint->Invariable().SetItem("type", static_cast<int32_t>(EntityType::BUILDING));
        blueprint->Invariable().SetItem("did", 20);
        blueprint->Invariable().SetItem("product", Value());
        // Matches the did of the one row in the vendor sheet.
        blueprint->Invariable().SetItem("vendor_id", 1);
        blueprint->Invariable().SetItem("restock_time", 3600);
        blueprint->Invariable().SetItem("special_time", 86400);
        building = EntityCtor(blueprint).Create(Identity("shop"));
        vendor = building->GetDecorator<VendingDecorator>();
        // A sheet that loaded short would still give timings, but of a smaller job, so the run
        // stops here.
        if (vending->VendorDefinitionCount() != 1 || vending->StockCount() != kItems) {
            std::cerr << "vendor sheets did not load\n";
            std::abort();
        }
    }
    ~Fixture() { platform::LogSink::SetHandler({}); }

    // Members are destroyed in reverse order: the manager goes before the database it was made
    // from, and the folder goes last.
    bench::TempGameFolder folder{"bench_vending"};
    DatabaseManager database;
    std::unique_ptr<VendingManager> vending;
    EntityPtr building;
    std::shared_ptr<VendingDecorator> vendor;
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void BM_GenerateNewGeneralInstances(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) {
        f.vending->GenerateNewGeneralInstances(*f.vendor);
        // The lookup by id is inside the timed loop, so its cost is part of this figure.
        benchmark::DoNotOptimize(f.vending->GetVendingInstances(f.building->Id())->size());
    }
}
BENCHMARK(BM_GenerateNewGeneralInstances)->Unit(benchmark::kMicrosecond);

// The same 12 offers from a Fisher-Yates shuffle of the item list.
void BM_PlainFisherYates(benchmark::State& state) {
    Fixture& f = Shared();
    const VendorDefinition& definition = *f.vending->GetVendorDefinition(1);
    // Its own generator, so the shuffles don't depend on how far the shared one has run.
    platform::Random random(kSeed);
    std::vector<VendorStockPtr> items;
    for (int32_t did : definition.generalStock) items.push_back(f.vending->GetStock(did));
    for (auto _ : state) {
        std::vector<int32_t> order(items.size());
        std::iota(order.begin(), order.end(), 0);
        // The draw must exclude its upper bound: at i = 99 it picks from 0 to 99, and 100 would
        // index past the end. Drawing i itself leaves that entry in place.
        for (int32_t i = static_cast<int32_t>(order.size()) - 1; i > 0; --i)
            std::swap(order[static_cast<size_t>(i)],
                      order[static_cast<size_t>(random.Next(0, i + 1))]);
        VendingManager::SlotTable table;
        // Only the front of the permutation is used, so no item is offered twice; the slot count
        // must not exceed the item count.
        for (int32_t slot = 0; slot < definition.InstanceCount(); ++slot) {
            table[slot] = items[static_cast<size_t>(order[static_cast<size_t>(slot)])]
                              ->GenerateVendingInstance(slot, false);
        }
        benchmark::DoNotOptimize(table.size());
    }
}
BENCHMARK(BM_PlainFisherYates)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return town::bench::RunWithLayerHooks(argc, argv); }
