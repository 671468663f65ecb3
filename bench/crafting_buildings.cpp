// Craft buildings: 200 of them with 3 slots each crafting, all 600 crafts due at once (each
// "cf" confirmed into a saved game with 600 farm.crafts), stepped until every building is
// "crafted", against the same town with no craft due, compared after the table.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BuildingTown.h"
#include "LayerHooksAtStart.h"
#include "TimesReporter.h"
#include "content/Reward.h"
#include "economy/crafting/CraftingInstance.h"
#include "economy/crafting/CraftingManager.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/actions/PersistedSimulatedAction.h"
#include "world/simulation/commands/CraftCommand.h"
#include "world/simulation/commands/CraftedCommand.h"
#include "world/simulation/entities/BuildingEntity.h"

namespace {

using namespace town;
using namespace town::bench;

constexpr int kBuildings = 200;
constexpr int kSlots = 3;
// Enough for every building to take its three CRAFTED and its COMPLETE, one a step.
constexpr int kSteps = 10;

// The town lives until main ends it, as the debris bench's does: the GUI registries its states
// reach are statics that would go first at exit.
std::unique_ptr<bench::BuildingTown>& TownHolder() {
    static std::unique_ptr<bench::BuildingTown> town;
    return town;
}

bench::BuildingTown& TheTown() {
    std::unique_ptr<bench::BuildingTown>& town = TownHolder();
    if (!town) town = std::make_unique<bench::BuildingTown>("crafting", true);
    return *town;
}

const std::shared_ptr<Blueprint>& BakeryBlueprint() {
    static const std::shared_ptr<Blueprint> bakery = test::WorldBlueprints::Make(
        EntityType::BUILDING, 20, EntityManager::BuildingMachine,
        EntityManager::BuildingActions->at(BuildingAction::ACTIVE),
        {{"footprint", BoxValue(40, 40)},
         {"footprint.flip", BoxValue(40, 40)},
         {"blueprint", "Bakery"},
         {"name", "Bakery"},
         {"time.build", uint64_t{60}},
         {"flippable", true},
         {"stashable", true},
         {"crafting_menu", 1},
         {"shunts_crafting", false},
         {"crafted_icon", "IconBread.png"},
         {"residents", Value(List::Create())},
         {"time.upgrade", Value()}},
        {{BuildingEntity::CRAFTING_SLOTS, kSlots}, {"busy_annex_count", 0}});
    return bakery;
}

// A saved game listing the buildings and their crafts, with the playtime a record counts.
DictPtr SavedGame(const std::vector<Simulated*>& bakeries, const RewardPtr& reward) {
    DictPtr game = Json::Parse(R"({"farm":{"buildings":[],"crafts":[]},)"
                               R"("playtime":{"level":1,"last":1577836800,"time_at":0}})")
                       .AsDictionary();
    const DictPtr farm = MVUtils::LoadDict(game, "farm");
    const ListPtr buildings = MVUtils::LoadList(farm, "buildings", ListKind::Any);
    const ListPtr crafts = MVUtils::LoadList(farm, "crafts", ListKind::Any);
    for (Simulated* bakery : bakeries) {
        DictPtr entry = Dictionary::Create();
        entry->Set("label", bakery->Id().Describe());
        entry->Set("did", 20);
        buildings->Add(entry);
        for (int slot = 0; slot < kSlots; ++slot) {
            DictPtr craft = Dictionary::Create();
            craft->Set("building_label", bakery->Id().Describe());
            craft->Set("ready_time", 1577836860);
            craft->Set("recipe_id", 1001);
            craft->Set("slot_id", slot);
            craft->Set("reward", Value(reward->ToDict()));
            crafts->Add(craft);
        }
    }
    return game;
}

// kBuildings bakeries, each with kSlots crafts registered and in "crafting"; the records of the
// world are confirmed into the returned saved game.
DictPtr CraftingTown(bench::BuildingTown& town, std::vector<Simulated*>& bakeries) {
    Simulation& world = *town.world;
    // Made once: the crafts of a run that never came due stay under their own labels.
    if (!world.craftManager) world.craftManager = std::make_shared<CraftingManager>(town.database);
    // As in a game's own world, the game's crafting manager is the world's.
    town.game.craftManager = world.craftManager;
    const RewardPtr reward =
        Reward::FromDict(Json::Parse(R"({"resources": {"101": 1, "5": 2}})").AsDictionary());
    const uint64_t now = MVUtils::EpochTime();
    bakeries.clear();
    for (int i = 0; i < kBuildings; ++i) {
        const platform::Vector2 at(60.0f + 80.0f * static_cast<float>(i % 40),
                                   60.0f + 80.0f * static_cast<float>(i / 40));
        auto made = std::make_shared<Simulated>(
            world,
            test::WorldBlueprints::Entity(BakeryBlueprint(), "c" + std::to_string(town.next++)),
            at);
        world.SetSimulated(made);
        bakeries.push_back(made.get());
        for (int slot = 0; slot < kSlots; ++slot)
            world.craftManager->AddCraftingInstance(
                std::make_shared<CraftingInstance>(made->Id(), slot, now, 1001, reward));
        world.Router().Send(CraftCommand::Create(made->Id(), made->Id()));
    }
    const DictPtr game = SavedGame(bakeries, reward);
    world.ModifyGameStateSimulated = [game](Simulated&,
                                            const std::shared_ptr<PersistedSimulatedAction>& r) {
        r->Confirm(game);
    };
    for (int i = 0; i < 3; ++i) world.Simulate(town.session);
    return game;
}

// kSteps steps of the town, with all crafts due or none: the time is that of the kSteps steps,
// the worst step and (all due) the steps until every building was "crafted" are counters.
void StepCraftingTown(benchmark::State& state, bool due) {
    bench::BuildingTown& town = TheTown();
    const auto* crafted = EntityManager::BuildingActions->at(BuildingAction::CRAFTED).get();
    double worst = 0;
    double toCrafted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Simulated*> bakeries;
        const DictPtr game = CraftingTown(town, bakeries);
        if (due)
            for (Simulated* bakery : bakeries)
                for (int slot = 0; slot < kSlots; ++slot)
                    town.world->Router().Send(
                        CraftedCommand::Create(bakery->Id(), bakery->Id(), slot));
        state.ResumeTiming();
        int taken = 0;
        for (int i = 0; i < kSteps; ++i) {
            const auto start = std::chrono::steady_clock::now();
            town.world->Simulate(town.session);
            worst = std::max(worst, Micros(start));
            if (!taken && std::all_of(bakeries.begin(), bakeries.end(), [&](Simulated* bakery) {
                    return bakery->Action() == crafted;
                }))
                taken = i + 1;
        }
        state.PauseTiming();
        if (due &&
            (!taken ||
             MVUtils::LoadList(MVUtils::LoadDict(game, "farm"), "crafts", ListKind::Any)->Count() !=
                 0))
            state.SkipWithError("not every craft was completed and confirmed");
        toCrafted = taken;
        town.RemoveAll();
        town.world->ModifyGameStateSimulated = nullptr;
        state.ResumeTiming();
    }
    state.counters["worst_step_ms"] = worst / 1000.0;
    if (due) state.counters["steps_to_crafted"] = toCrafted;
}

void BM_CraftsAllDue(benchmark::State& state) { StepCraftingTown(state, true); }
void BM_CraftsNoneDue(benchmark::State& state) { StepCraftingTown(state, false); }

BENCHMARK(BM_CraftsAllDue)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_CraftsNoneDue)->Unit(benchmark::kMillisecond)->Iterations(5);

// The table, then the two towns' times side by side.
class CraftsReporter : public town::bench::TimesReporter {
  public:
    void Finalize() override {
        TimesReporter::Finalize();
        const auto due = Time("BM_CraftsAllDue/iterations:5");
        const auto idle = Time("BM_CraftsNoneDue/iterations:5");
        if (due && idle && *idle > 0)
            std::printf("%d steps: all due %.3f %s, none due %.3f %s (x%.1f)\n", kSteps, *due,
                        Unit().c_str(), *idle, Unit().c_str(), *due / *idle);
    }
};

}  // namespace

int main(int argc, char** argv) {
    town::InstallLayerHooks();
    CraftsReporter reporter;
    const int result = town::bench::RunBenchmarks(argc, argv, reporter);
    TownHolder().reset();
    return result;
}
