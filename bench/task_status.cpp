// The task manager's availability check: the blocked status of 200 tasks on a generated town of
// 1,000 world objects (300 buildings, 100 residents), and one resident's list of 20 tasks as the
// idle-character screen builds it (which must stay under 1 ms). No library does this check, so
// there is nothing to compare it with.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BareObjects.h"
#include "TimesReporter.h"
#include "economy/tasks/TaskManager.h"
#include "foundation/Json.h"
#include "gamestate/Game.h"
#include "platform/services/Random.h"
#include "session/LayerHooks.h"

using namespace town;

namespace {

constexpr int kBuildings = 300;  // 30 dids of 10 buildings each: dids 100..129
constexpr int kResidents = 100;  // dids 1000..1099
constexpr int kOthers = 600;     // debris and decorations: dids 5000..5019
constexpr int kTasks = 200;

void Add(Simulation& simulation, int32_t did, const std::string& id) {
    Blueprint blueprint;
    bench::MakeBareObject(blueprint, did);
    auto core = std::make_shared<CoreEntity>(Identity(id), blueprint);
    simulation.AddSimulated(std::make_shared<Simulated>(simulation, core, platform::Vector2(0, 0)));
}

// Task i: resident 1000 + i % 100 at building 100 + i % 30; every fourth with a partner, every
// fifth with a minimum level, every seventh wanting a quest and every third a costume.
TaskDataPtr MakeTask(int i) {
    auto data = Dictionary::Create();
    data->Set("did", 10000 + i);
    data->Set("source_did", 1000 + i % kResidents);
    data->Set("target_did", 100 + i % 30);
    data->Set("target_type", "building");
    data->Set("partner_did", i % 4 == 0 ? 1000 + (i + 1) % kResidents : -1);
    data->Set("micro_event_did", -1);
    data->Set("active_quest_did", i % 7 == 0 ? 900 : -1);
    data->Set("quest_unlock_did", -1);
    data->Set("min_level", i % 5 == 0 ? 10 : 0);
    data->Set("source_unit_required_costume", i % 3 == 0 ? 40 : -1);
    data->Set("partner_unit_required_costume", -1);
    data->Set("task_type", i % 2 == 0 ? 2 : 3);
    data->Set("quest_relock_did", -1);
    data->Set("quest_re_unlock_did", -1);
    data->Set("duration", 600);
    data->Set("sort_order", i % 11);
    data->Set("repeatable", true);
    data->Set("paytable_reward_icon", "n/a");
    return std::make_shared<TaskData>(nullptr, data);
}

struct TaskWorld {
    Game game;
    std::vector<TaskDataPtr> tasks;
    TaskWorld() {
        game.simulation = std::make_shared<Simulation>();
        game.taskManager = std::make_shared<TaskManager>();
        Simulation& world = *game.simulation;
        for (int i = 0; i < kBuildings; ++i) Add(world, 100 + i % 30, "b" + std::to_string(i));
        for (int i = 0; i < kResidents; ++i) Add(world, 1000 + i, "r" + std::to_string(i));
        for (int i = 0; i < kOthers; ++i) Add(world, 5000 + i % 20, "o" + std::to_string(i));
        for (int i = 0; i < kTasks; ++i) tasks.push_back(MakeTask(i));
        // A tenth of the residents are busy, so their tasks block on the source.
        for (int i = 0; i < kResidents / 10; ++i) {
            auto saved = tasks[i]->ToDict();
            saved->Set("did", 20000 + i);
            saved->Set("partner_did", -1);
            saved->Set("start_time", uint64_t{0});
            saved->Set("complete_time", uint64_t{1} << 40);
            game.taskManager->AddActiveTask(game, std::make_shared<Task>(nullptr, saved, true),
                                            true);
        }
        platform::Random::Shared().Seed(1);
    }
};

TaskWorld& World() {
    static TaskWorld world;
    return world;
}

void BM_BlockedStatusOf200Tasks(benchmark::State& state) {
    TaskWorld& world = World();
    for (auto _ : state)
        for (const TaskDataPtr& task : world.tasks)
            benchmark::DoNotOptimize(
                world.game.taskManager->GetTaskBlockedStatus(world.game, task.get(), -1, nullptr));
    state.SetItemsProcessed(state.iterations() * kTasks);
}

// One resident's 20 tasks, sorted and each checked, as the character screen lists them.
void BM_CharacterListOf20Tasks(benchmark::State& state) {
    TaskWorld& world = World();
    std::vector<TaskDataPtr> list;
    for (int i = 0; i < 20; ++i) list.push_back(world.tasks[static_cast<size_t>(i * 10)]);
    for (auto _ : state) {
        std::vector<TaskDataPtr> shown = list;
        TaskManager::SortTaskDatas(shown);
        for (const TaskDataPtr& task : shown)
            benchmark::DoNotOptimize(
                world.game.taskManager->GetTaskBlockedStatus(world.game, task.get(), -1, nullptr));
    }
}

BENCHMARK(BM_BlockedStatusOf200Tasks)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CharacterListOf20Tasks)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    InstallLayerHooks();
    bench::TimesReporter reporter;
    return bench::RunBenchmarks(argc, argv, reporter);
}
