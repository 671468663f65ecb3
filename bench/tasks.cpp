// The resident task states on a 174 x 174-tile town: one simulation step of 100 full residents
// beside their 50 houses, 30 of them on running tasks of the four kinds (wandering and idling,
// going into their house, standing at it, standing at it and making it show a task state),
// against the same town without tasks (p50 and p99 as counters). The task overhead is the
// difference. No library runs these states, so there is nothing else to compare with.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BuildingTown.h"
#include "TimesReporter.h"
#include "economy/tasks/TaskManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "session/LayerHooks.h"
#include "world/behaviours/SimulatedResident.h"

namespace {

using namespace town;
using namespace town::bench;

constexpr int kHouses = 50;
constexpr int kResidents = 100;
constexpr int kOnTasks = 30;
constexpr int kSteps = 50;
constexpr int32_t kFirstResident = 1000;
constexpr int32_t kFirstTask = 5000;
// Long enough that no task ends during a run.
constexpr int kDuration = 1000000;

// Task i of resident i at its own house; the kinds take turns.
DictPtr TaskRow(int i) {
    auto row = Dictionary::Create();
    row->Set("did", kFirstTask + i);
    row->Set("source_did", kFirstResident + i);
    row->Set("target_did", 10);
    row->Set("target_type", "building");
    row->Set("partner_did", -1);
    row->Set("task_type", i % 4);
    row->Set("duration", kDuration);
    row->Set("wander_time", 20.0f);
    row->Set("idle_time", 5.0f);
    row->Set("movement_speed", 0.0f);
    row->Set("position_offset_from_target_x", 0);
    row->Set("position_offset_from_target_y", -30);
    row->Set("source_display_state_walk", "walk");
    row->Set("source_display_state_idle", "idle");
    row->Set("target_display_state", "busy");
    row->Set("paytable_reward_icon", "n/a");
    row->Set("repeatable", true);
    return row;
}

struct TaskTown {
    BuildingTown town{"tasks", false};
    Game game;
    std::vector<std::shared_ptr<Blueprint>> residents;

    TaskTown() {
        game.taskManager = std::make_shared<TaskManager>();
        town.world->game = &game;
        for (int i = 0; i < kResidents; ++i)
            residents.push_back(test::WorldBlueprints::Make(
                EntityType::RESIDENT, kFirstResident + i, EntityManager::UnitMachine,
                EntityManager::ResidentActions->at("idle"),
                {{"blueprint", "Gardener"},
                 {"base_speed", 25.0f},
                 {"idle.cooldown.min", 10},
                 {"idle.cooldown.max", 45},
                 {"idle.duration.min", 3},
                 {"idle.duration.max", 15},
                 {"wish_cooldown_min", 10},
                 {"wish_cooldown_max", 20},
                 {"wish_duration", 600},
                 {"wish_table_did", 1},
                 {"default_costume_did", Value()},
                 {"match_bonus_paytables", Value()},
                 {"disabled", false}},
                {{"speed", 25.0f}}));
        // The residents are put in by the bench, not brought in by the houses.
        town.building->Invariable().SetItem("residents", Value());
    }
    ~TaskTown() { town.world->game = nullptr; }

    // The houses where they were placed with two full residents each; with tasks, the first 30
    // residents start theirs at their own house.
    void Fill(bool tasks) {
        const uint64_t now = MVUtils::EpochTime();
        for (int h = 0; h < kHouses; ++h) {
            EntityPtr house =
                test::WorldBlueprints::Entity(town.building, "h" + std::to_string(town.next++));
            auto home = std::make_shared<Simulated>(*town.world, house,
                                                    platform::Vector2(town.Where(), town.Where()));
            town.world->SetSimulated(home);
            for (int r = 0; r < kResidents / kHouses; ++r) {
                const int index = h * (kResidents / kHouses) + r;
                EntityPtr entity = test::WorldBlueprints::Entity(residents[index],
                                                                 "r" + std::to_string(town.next++));
                Simulated::Resident::Load(entity, home->Id(), std::nullopt, std::nullopt,
                                          std::nullopt, now + 100000, std::nullopt, nullptr,
                                          *town.world, now);
                if (!tasks || index >= kOnTasks) continue;
                DictPtr saved = TaskRow(index);
                saved->Set("start_time", now);
                saved->Set("complete_time", now + kDuration);
                saved->Set("target_id", home->Id().Describe());
                game.taskManager->AddActiveTask(game, std::make_shared<Task>(nullptr, saved, true),
                                                false);
            }
        }
        // Every walker has its first search under way (and every task its first state) before
        // the timing starts.
        for (int i = 0; i < 5; ++i) town.world->Simulate(town.session);
    }

    // How many residents are in one of the task states.
    int InTaskStates() const {
        int count = 0;
        for (const auto& simulated : town.world->GetSimulateds())
            for (const auto& [name, action] : *EntityManager::ResidentActions)
                if (action.get() == simulated->Action() && name.rfind("task_", 0) == 0) ++count;
        return count;
    }

    void Clear() {
        std::vector<int32_t> running;
        for (const TaskPtr& task : game.taskManager->ActiveTasks()) running.push_back(task->m_nDID);
        for (int32_t did : running) game.taskManager->RemoveActiveTask(did);
    }
};

std::unique_ptr<TaskTown>& TownHolder() {
    static std::unique_ptr<TaskTown> town;
    return town;
}

TaskTown& TheTown() {
    if (!TownHolder()) TownHolder() = std::make_unique<TaskTown>();
    return *TownHolder();
}

void Steps(benchmark::State& state, bool tasks) {
    TaskTown& town = TheTown();
    std::vector<double> steps;
    for (auto _ : state) {
        state.PauseTiming();
        town.Fill(tasks);
        state.counters["in_task_states"] = town.InTaskStates();
        state.ResumeTiming();
        TimedSteps(town.town, state, kSteps, steps, [] {});
        state.PauseTiming();
        town.Clear();
        state.ResumeTiming();
    }
    StepQuantiles(state, steps);
}

void BM_ThirtyOfAHundredResidentsOnTasks(benchmark::State& state) { Steps(state, true); }
void BM_AHundredResidentsWithoutTasks(benchmark::State& state) { Steps(state, false); }

BENCHMARK(BM_ThirtyOfAHundredResidentsOnTasks)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AHundredResidentsWithoutTasks)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    town::InstallLayerHooks();
    town::bench::StepComparisonReporter reporter("BM_ThirtyOfAHundredResidentsOnTasks/iterations:5",
                                                 "BM_AHundredResidentsWithoutTasks/iterations:5",
                                                 "30 of 100 residents on tasks",
                                                 "100 residents without tasks");
    const int result = town::bench::RunBenchmarks(argc, argv, reporter);
    TownHolder().reset();
    return result;
}
