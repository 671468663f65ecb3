// The quest manager's costs: one trigger pass over 1,000 and 3,000 quests with 50 running (10
// of them asking the world about 500 objects), loading a file of 3,000 quests against a bare
// JSON parse of the same text, and confirming a "qp" into a town with 2,000 saved quests.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BareObjects.h"
#include "TempGameFolder.h"
#include "TimesReporter.h"
#include "content/Blueprint.h"
#include "economy/tasks/TaskManager.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "gamestate/Game.h"
#include "quests/QuestAction.h"
#include "quests/QuestManager.h"
#include "services/store/Config.h"
#include "session/LayerHooks.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/Trigger.h"
#include "world/simulation/TriggerRouter.h"
#include "world/simulation/entities/CoreEntity.h"

using namespace town;

namespace {

constexpr int kRunning = 50;

// The first kRunning quests start at once and wait for their ends (the first `queries` of them
// on a world query that never passes); the rest wait for a quest that never completes.
std::string QuestFile(int count, int queries) {
    static const char* const ends[] = {
        R"({"type":"button_tap","button_id":"never","id":2})",
        R"({"type":"collect_rent","simulated_id":101,"resource_id":3,"count":5,"id":2})",
        R"({"type":"place","simulated_id":7,"simulated_type":"building","id":2})",
        R"({"type":"complete_quest","quest_id":999999,"id":2})",
    };
    const std::string query = R"({"type":"query_simulated","id":2,"simulated_id":101,)"
                              R"("instance_count":{"operator":">=","roperand":51}})";
    std::string text = "[";
    for (int i = 0; i < count; ++i) {
        const bool running = i < kRunning;
        const std::string start = running ? R"({"type":"constant","id":1,"value":1})"
                                          : R"({"type":"complete_quest","id":1,"quest_id":999999})";
        const std::string end = running && i < queries ? query : ends[i % 4];
        text += std::string(i ? "," : "") + R"({"type":"quest","did":)" + std::to_string(1 + i) +
                R"(,"dialog_package_did":1,"name":"Quest )" + std::to_string(i) +
                R"(","start":{"conditions":)" + start +
                R"(,"dialog_sequence_id":null},"end":{"conditions":)" + end +
                R"(,"dialog_sequence_id":null},"reward":{"resources":{"3":10}}})";
    }
    return text + "]";
}

std::string WriteQuestFile(const bench::TempGameFolder& folder, int count, int queries) {
    const std::string name = "quests_" + std::to_string(count) + "_" + std::to_string(queries);
    const std::string path = (folder.Root() / (name + ".json")).string();
    std::ofstream(path) << QuestFile(count, queries);
    return path;
}

// A world of 500 objects, 50 of definition 101, and a quest manager of the file.
struct QuestWorld {
    Game game;
    explicit QuestWorld(const std::string& path) {
        game.gameState = Json::Parse(R"({"farm":{"quests":[]}})").AsDictionary();
        game.simulation = std::make_shared<Simulation>();
        game.taskManager = std::make_shared<TaskManager>();
        bench::AddQueryObjects(*game.simulation);
        Config::QUESTS_PATH = std::vector<std::string>{path};
        game.questManager = std::make_shared<QuestManager>();
        game.triggerRouter->Observers() = {game.questManager};
        game.questManager->Activate(game);
        if (game.questManager->GetNumberOfActiveQuests() != kRunning)
            throw std::runtime_error("the running quests did not start");
    }
};

bench::TempGameFolder& Folder() {
    static bench::TempGameFolder folder("town-quests");
    return folder;
}

void BM_ProcessTrigger(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    QuestWorld world(WriteQuestFile(Folder(), count, static_cast<int>(state.range(1))));
    // A tap that no quest waits for: every state is recalculated, nothing is recorded.
    auto tap = std::make_shared<Trigger>(
        "ButtonTapAction", Json::Parse(R"({"button_id":"StoreButton"})").AsDictionary());
    for (auto _ : state) world.game.questManager->ProcessTrigger(tap, world.game);
    state.SetItemsProcessed(state.iterations());
}

void BM_LoadQuestFile(benchmark::State& state) {
    const std::string path = WriteQuestFile(Folder(), 3000, 10);
    Config::QUESTS_PATH = std::vector<std::string>{path};
    for (auto _ : state) benchmark::DoNotOptimize(std::make_unique<QuestManager>());
}

void BM_BareParseOfTheSameFile(benchmark::State& state) {
    const std::string path = WriteQuestFile(Folder(), 3000, 10);
    for (auto _ : state) benchmark::DoNotOptimize(Json::Parse(MVUtils::ReadAllText(path)));
}

// 2,000 saved quests; the record's quest is the last one.
void BM_ConfirmProgressRecord(benchmark::State& state) {
    DictPtr saved = Json::Parse(R"({"farm":{"quests":[]}})").AsDictionary();
    ListPtr quests = saved->Get("farm").AsDictionary()->Get("quests").AsList();
    for (int i = 1; i <= 2000; ++i)
        quests->Add(Json::Parse(R"({"did":)" + std::to_string(i) +
                                R"(,"conditions":{"met_start_condition_ids":[1],)"
                                R"("met_end_condition_ids":[2,2]},"start_time":5,)"
                                R"("completion_time":null,"reminded":false})"));
    QuestProgressAction record(
        2000, 5, std::nullopt, QuestProgressAction::ConditionType::END,
        std::make_shared<std::vector<uint32_t>>(std::vector<uint32_t>{2, 2, 2}));
    for (auto _ : state) record.Confirm(saved);
}

// Quests, and how many of the running ones ask the world (none: the manager's own walk).
BENCHMARK(BM_ProcessTrigger)
    ->Args({1000, 10})
    ->Args({3000, 10})
    ->Args({3000, 0})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadQuestFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareParseOfTheSameFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConfirmProgressRecord)->Unit(benchmark::kMicrosecond);

// The table, then the load against the bare parse as a factor.
class FactorReporter : public bench::TimesReporter {
  public:
    void Finalize() override {
        TimesReporter::Finalize();
        const std::optional<double> load = Time("BM_LoadQuestFile");
        const std::optional<double> parse = Time("BM_BareParseOfTheSameFile");
        if (load && parse) std::printf("load over the bare parse: x%.2f\n", *load / *parse);
    }
};

}  // namespace

int main(int argc, char** argv) {
    InstallLayerHooks();
    FactorReporter reporter;
    return bench::RunBenchmarks(argc, argv, reporter);
}
