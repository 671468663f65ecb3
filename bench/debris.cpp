// Debris: the "ds" and "dc" confirmations against an 800-entry farm.debris (µs per record), and
// simulation steps of a town with 800 debris clearing, 20 of them showing "more info", against
// the same town with 800 idle debris, compared after the table.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "BuildingTown.h"
#include "LayerHooksAtStart.h"
#include "TimesReporter.h"
#include "content/Reward.h"
#include "content/RewardDefinition.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/actions/DebrisCompleteAction.h"
#include "gamestate/actions/DebrisStartAction.h"
#include "platform/services/Folders.h"
#include "world/behaviours/SimulatedDebris.h"
#include "world/simulation/commands/ClickedCommand.h"
#include "world/simulation/entities/ClearableDecorator.h"

namespace {

using namespace town;
using namespace town::bench;

constexpr int kDebris = 800;
constexpr int kViews = 20;
constexpr int kSteps = 200;
constexpr uint64_t kClearTime = 3600;

CostPtr CostOf(const char* json) { return Cost::FromDict(Json::Parse(json).AsDictionary()); }

// --- Records ------------------------------------------------------------------------------------

// A saved game whose farm holds kDebris debris labelled "d0".., the coin, gem and XP entries the
// records' costs and rewards touch, and the playtime a player's record counts.
DictPtr SavedGame() {
    DictPtr game = Json::Parse(R"({"farm":{"resources":[)"
                               R"({"did":2,"amount_earned":100,"amount_spent":0},)"
                               R"({"did":3,"amount_earned":1000,"amount_spent":0},)"
                               R"({"did":5,"amount_earned":0,"amount_spent":0}],"debris":[]},)"
                               R"("playtime":{"level":1,"last":1577836800,"time_at":0}})")
                       .AsDictionary();
    ListPtr debris = MVUtils::LoadList(MVUtils::LoadDict(game, "farm"), "debris", ListKind::Any);
    for (int i = 0; i < kDebris; ++i) {
        DictPtr entry = Dictionary::Create();
        entry->Set("did", 301);
        entry->Set("label", "d" + std::to_string(i));
        entry->Set("x", 100 + i);
        entry->Set("y", 200);
        debris->Add(entry);
    }
    return game;
}

// The debris each record names in turn: spread over the whole list, so the lookup's mean cost
// is that of an 800-entry list.
std::string Target(int64_t record) { return "d" + std::to_string((record * 337) % kDebris); }

// A confirmation catches and logs its failure, so each run checks that every record moved the
// saved coins: the field of the coin entry must have moved by 5 a record.
void FailUnlessEveryRecordSaved(benchmark::State& state, const DictPtr& game, const char* field,
                                int64_t before) {
    for (const Value& saved :
         *MVUtils::LoadList(MVUtils::LoadDict(game, "farm"), "resources", ListKind::Any))
        if (MVUtils::LoadInt(saved.AsDictionary(), "did") == 3 &&
            MVUtils::LoadInt(saved.AsDictionary(), field) !=
                before + 5 * static_cast<int64_t>(state.iterations()))
            state.SkipWithError("a record was not confirmed");
}

void BM_DebrisStartConfirm(benchmark::State& state) {
    const DictPtr game = SavedGame();
    const CostPtr cost = CostOf(R"({"3": 5})");
    int64_t record = 0;
    for (auto _ : state) {
        DebrisStartAction start(Identity(Target(record++)), 1800000000, cost);
        const auto begin = std::chrono::steady_clock::now();
        start.Confirm(game);
        state.SetIterationTime(Micros(begin) / 1e6);
    }
    FailUnlessEveryRecordSaved(state, game, "amount_spent", 0);
    state.SetItemsProcessed(state.iterations());
}

// Each "dc" takes its debris out of the list; it goes back to its place untimed, so every record
// meets the same 800.
void BM_DebrisCompleteConfirm(benchmark::State& state) {
    const DictPtr game = SavedGame();
    const ListPtr debris =
        MVUtils::LoadList(MVUtils::LoadDict(game, "farm"), "debris", ListKind::Any);
    const RewardPtr reward =
        Reward::FromDict(Json::Parse(R"({"resources": {"3": 5, "5": 2}})").AsDictionary());
    int64_t record = 0;
    for (auto _ : state) {
        const std::string label = Target(record++);
        size_t place = 0;
        while (debris->Get(place).AsDictionary()->Get("label").AsString() != label) ++place;
        const Value entry = debris->Get(place);
        DebrisCompleteAction complete(Identity(label), reward);
        const auto start = std::chrono::steady_clock::now();
        complete.Confirm(game);
        state.SetIterationTime(Micros(start) / 1e6);
        debris->Insert(place, entry);
    }
    state.counters["entries"] = static_cast<double>(debris->Count());
    FailUnlessEveryRecordSaved(state, game, "amount_earned", 1000);
    state.SetItemsProcessed(state.iterations());
}

// --- Steps --------------------------------------------------------------------------------------

// The town lives until main ends it: the "more info" views make GUI objects whose registries are
// statics made after it, which would go first at exit.
std::unique_ptr<bench::BuildingTown>& TownHolder() {
    static std::unique_ptr<bench::BuildingTown> town;
    return town;
}

bench::BuildingTown& TheTown() {
    std::unique_ptr<bench::BuildingTown>& town = TownHolder();
    if (!town) {
        town = std::make_unique<bench::BuildingTown>("debris", true);
        // The views' label and rush button come from the shipped widget templates.
        platform::Folders::SetResourcesRoot(TOWN_SOURCE_DIR "/content/Resources");
    }
    return *town;
}

const std::shared_ptr<Blueprint>& RockBlueprint() {
    static const std::shared_ptr<Blueprint> rock = test::WorldBlueprints::Make(
        EntityType::DEBRIS, 301, EntityManager::DebrisMachine,
        EntityManager::DebrisActions->at("inactive"),
        {{"footprint", BoxValue(20, 20)},
         {"blueprint", "Rock"},
         {"name", "Rock"},
         {"time.clear", kClearTime},
         {"timer_duration", 1.0f},
         {"cost", Value::FromObject(CostOf(R"({"3": 5})"))},
         {"clear_rush_cost", Value::FromObject(CostOf(R"({"2": 10})"))},
         {"clearing_reward",
          Value::FromObject(std::make_shared<RewardDefinition>(nullptr, nullptr))}});
    return rock;
}

// kDebris rocks loaded as the game loads them, clearing (due in an hour) or idle.
std::vector<Simulated*> AddRocks(bench::BuildingTown& town, bool clearing) {
    std::vector<Simulated*> rocks;
    const uint64_t now = MVUtils::EpochTime();
    for (int i = 0; i < kDebris; ++i) {
        EntityPtr entity =
            test::WorldBlueprints::Entity(RockBlueprint(), "d" + std::to_string(town.next++));
        if (clearing)
            entity->GetDecorator<ClearableDecorator>()->SetClearCompleteTime(now + kClearTime);
        rocks.push_back(
            Simulated::Debris::Load(entity, *town.world, town.Where(), town.Where(), now).get());
    }
    return rocks;
}

void BM_ClearingDebrisWithViews(benchmark::State& state) {
    bench::BuildingTown& town = TheTown();
    const auto* clearing = EntityManager::DebrisActions->at("clearing").get();
    const auto* more = EntityManager::DebrisActions->at("clearing_more").get();
    std::vector<double> steps;
    double open = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<Simulated*> rocks = AddRocks(town, true);
        state.ResumeTiming();
        TimedSteps(town, state, kSteps, steps, [&] {
            // The first kViews rocks keep their "more info" open: a view that closed itself is
            // tapped open again.
            for (int i = 0; i < kViews; ++i) {
                if (rocks[i]->Action() == clearing)
                    town.world->Router().Send(
                        ClickedCommand::Create(Identity::Null(), rocks[i]->Id()));
                open += rocks[i]->Action() == more;
            }
        });
    }
    StepQuantiles(state, steps);
    state.counters["views_open_per_step"] = open / static_cast<double>(steps.size());
}

void BM_IdleDebris(benchmark::State& state) {
    bench::BuildingTown& town = TheTown();
    std::vector<double> steps;
    for (auto _ : state) {
        state.PauseTiming();
        AddRocks(town, false);
        state.ResumeTiming();
        TimedSteps(town, state, kSteps, steps, [] {});
    }
    StepQuantiles(state, steps);
}

// Both time the confirmation alone (the record is made, and the entry put back, untimed).
BENCHMARK(BM_DebrisStartConfirm)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_DebrisCompleteConfirm)->Unit(benchmark::kMicrosecond)->UseManualTime();
BENCHMARK(BM_ClearingDebrisWithViews)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_IdleDebris)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    town::InstallLayerHooks();
    town::bench::StepComparisonReporter reporter("BM_ClearingDebrisWithViews/iterations:5",
                                                 "BM_IdleDebris/iterations:5",
                                                 "clearing with views", "idle");
    const int result = town::bench::RunBenchmarks(argc, argv, reporter);
    TownHolder().reset();
    return result;
}
