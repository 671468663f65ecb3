// The quest manager's costs: one trigger pass over 1,000 and 3,000 quests with 50 running (10
// of them asking the world about 500 objects), loading a file of 3,000 quests against a bare
// JSON parse of the same text, and confirming a "qp" into a town with 2,000 saved quests. Auto
// quests: the next auto quest of a town of 50 residents, 20 kinds and 200 recipes against the
// same town's availability pass alone, and confirming an "aq" into 2,000 saved quests.
// Activation at load: a fresh manager of 2,000 quests, 1,000 of them saved as completed,
// against 1,000 ordinary trigger passes on the same town once activated.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "BareObjects.h"
#include "ResourceSheets.h"
#include "TempGameFolder.h"
#include "TimesReporter.h"
#include "content/Blueprint.h"
#include "content/DatabaseManager.h"
#include "content/ResourceManager.h"
#include "economy/crafting/CraftingManager.h"
#include "economy/features/BuildingUnlockManager.h"
#include "economy/features/FeatureManager.h"
#include "economy/leveling/LevelingManager.h"
#include "economy/tasks/TaskManager.h"
#include "foundation/Dictionary.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "gamestate/Game.h"
#include "platform/services/LogSink.h"
#include "platform/services/Random.h"
#include "quests/AutoQuestDatabase.h"
#include "quests/GeneratedQuestActions.h"
#include "quests/Quest.h"
#include "quests/QuestAction.h"
#include "quests/QuestDefinition.h"
#include "quests/QuestManager.h"
#include "services/store/Config.h"
#include "session/LayerHooks.h"
#include "session/Session.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/Trigger.h"
#include "world/simulation/TriggerRouter.h"
#include "world/simulation/entities/CoreEntity.h"

using namespace town;

namespace {

constexpr int kRunning = 50;

// End conditions that the benches' triggers never meet, in turn over the quests.
constexpr const char* kEnds[] = {
    R"({"type":"button_tap","button_id":"never","id":2})",
    R"({"type":"collect_rent","simulated_id":101,"resource_id":3,"count":5,"id":2})",
    R"({"type":"place","simulated_id":7,"simulated_type":"building","id":2})",
    R"({"type":"complete_quest","quest_id":999999,"id":2})",
};

// The first kRunning quests start at once and wait for their ends (the first `queries` of them
// on a world query that never passes); the rest wait for a quest that never completes.
std::string QuestFile(int count, int queries) {
    const std::string query = R"({"type":"query_simulated","id":2,"simulated_id":101,)"
                              R"("instance_count":{"operator":">=","roperand":51}})";
    std::string text = "[";
    for (int i = 0; i < count; ++i) {
        const bool running = i < kRunning;
        const std::string start = running ? R"({"type":"constant","id":1,"value":1})"
                                          : R"({"type":"complete_quest","id":1,"quest_id":999999})";
        const std::string end = running && i < queries ? query : kEnds[i % 4];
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

// 2,000 saved quests, the shape every bench here confirms into.
DictPtr SavedQuests() {
    DictPtr saved = Json::Parse(R"({"farm":{"quests":[]}})").AsDictionary();
    ListPtr quests = saved->Get("farm").AsDictionary()->Get("quests").AsList();
    for (int i = 1; i <= 2000; ++i)
        quests->Add(Json::Parse(R"({"did":)" + std::to_string(i) +
                                R"(,"conditions":{"met_start_condition_ids":[1],)"
                                R"("met_end_condition_ids":[2,2]},"start_time":5,)"
                                R"("completion_time":null,"reminded":false})"));
    return saved;
}

// 2,000 saved quests; the record's quest is the last one.
void BM_ConfirmProgressRecord(benchmark::State& state) {
    DictPtr saved = SavedQuests();
    QuestProgressAction record(
        2000, 5, std::nullopt, QuestProgressAction::ConditionType::END,
        std::make_shared<std::vector<uint32_t>>(std::vector<uint32_t>{2, 2, 2}));
    for (auto _ : state) record.Confirm(saved);
}

constexpr int kResidents = 50, kKinds = 20, kRecipes = 200;

// Products 1000.. made by recipes 2000.. (no building, 30 s, one coin each), ten to a
// category; each kind asks two categories of three of the 50 residents (dids 300..), who stand
// in the world; every recipe is unlocked and levels allow 600 s of crafting.
struct AutoQuestTown {
    AutoQuestTown() {
        namespace fs = std::filesystem;
        platform::LogSink::SetHandler([](platform::LogLevel, std::string_view) {});
        const fs::path sheets = folder.Shipped() / "Spreadsheets";
        fs::create_directories(sheets);
        std::ofstream(sheets / "Database_LookUp.csv")
            << bench::RESOURCE_SHEET_LIST
            << "Recipes,Recipes.csv\nLeveling,Leveling.csv\n"
               "AutoQuestCategories,AutoQuestCategories.csv\nAutoQuest,AutoQuest.csv\n"
               "AutoQuestDialog,AutoQuestDialog.csv\n";
        bench::WriteStoreOrderAndConversions(sheets);
        std::ofstream resources(sheets / "Resources.csv");
        resources << bench::RESOURCES_HEADER;
        const char* rows[][2] = {{"3", "n/a"}, {"4", "level"}, {"5", "xp"}};
        for (int i = 0; i < 3; ++i)
            resources << i << "," << rows[i][0] << ",-1,r" << i
                      << ",n/a,0,0,0,0,0,-1,-1,-1,1,n/a,n/a,n/a," << rows[i][1] << ",n/a,-1,-1\n";
        for (int i = 0; i < kRecipes; ++i)
            resources << 3 + i << "," << 1000 + i << ",-1,p" << i
                      << ",n/a,0,0,0,1,0,-1,-1,-1,1,n/a,n/a,n/a,n/a,n/a,5,2\n";
        resources.close();
        std::ofstream recipes(sheets / "Recipes.csv");
        recipes << "i_id,i_did,i_product id,i_building id,i_craft time,i_minimum level,"
                   "i_group order,i_ignore recipe cap,i_ignore random recipe quest,s_name,s_tag,"
                   "s_craft  description,s_start sound,s_ready sound,s_start sound beat,"
                   "s_ready sound beat,s_product group,s_garden display started,"
                   "s_garden display half,s_garden display done,i_coral bits amount 1,"
                   "i_coral bits amount 2,i_coral bits amount 3,f_coral bits odds 1,"
                   "f_coral bits odds 2,f_coral bits odds 3,i_xp reward,i_amount crafted,"
                   "i_ingredient id 1,i_ingredient id 2,i_ingredient id 3,i_ingredient id 4,"
                   "i_ingredient id 5,i_ingredient id 6,i_ingredient amount 1,"
                   "i_ingredient amount 2,i_ingredient amount 3,i_ingredient amount 4,"
                   "i_ingredient amount 5,i_ingredient amount 6\n-\n";
        for (int i = 0; i < kRecipes; ++i)
            recipes << i << "," << 2000 + i << "," << 1000 + i << ",-1,30,1,1,0,0,r" << i << ",t"
                    << i
                    << ",n/a,n/a,n/a,n/a,n/a,g,n/a,n/a,n/"
                       "a,-1,-1,-1,0,0,0,1,1,3,-1,-1,-1,-1,-1,1,0,0,0,0,0\n";
        recipes.close();
        std::ofstream(sheets / "Leveling.csv")
            << "i_id,i_level,i_xp,i_reward jelly,i_reward gold,i_reward special amount,"
               "s_reward special type,i_reward special did,i_max autoquest length,s_headline,"
               "s_texture,s_voice over\n-\n0,2,10,0,0,0,n/a,0,600,h,t,v\n";
        std::ofstream categories(sheets / "AutoQuestCategories.csv");
        categories << "i_id,i_items";
        for (int n = 1; n <= 10; ++n) categories << ",i_item did " << n;
        categories << ",s_category name\n-\n";
        for (int c = 0; c < kRecipes / 10; ++c) {
            categories << c << ",10";
            for (int n = 0; n < 10; ++n) categories << "," << 2000 + c * 10 + n;
            categories << ",c" << c << "\n";
        }
        categories.close();
        std::ofstream kindSheet(sheets / "AutoQuest.csv");
        kindSheet << "i_id,i_item categories,i_characters,i_did,i_min total items,"
                     "i_max total items,f_xp multiplier,f_gold multiplier,s_distribution,"
                     "s_item category 1,s_item category 2,i_pick one category 1,"
                     "i_pick one category 2,i_character 1,i_character 2,i_character 3\n-\n";
        std::ofstream dialogs(sheets / "AutoQuestDialog.csv");
        dialogs << "i_id,i_num dialogs,i_did,s_autoQuest title,s_autoQuest description,"
                   "s_intro dialog 1,s_outro dialog 1\n-\n";
        for (int k = 0; k < kKinds; ++k) {
            kindSheet << k << ",2,3," << 1 + k << ",2,4,1,1," << (k % 2 ? "random" : "equal")
                      << ",c" << k << ",c" << (k + 1) % kKinds << ",0," << k % 3 / 2 << ","
                      << 300 + k << "," << 300 + (k + 20) % kResidents << ","
                      << 300 + (k + 40) % kResidents << "\n";
            dialogs << k << ",1," << 1 + k << ",Kind " << k << ",Bring goods,Hello,Thanks\n";
        }
        kindSheet.close();
        dialogs.close();
        database.Initialize();
        database.LoadDatabaseFromCSV("Database_LookUp.csv");
        game.gameState = SavedQuests();
        game.resourceManager = std::make_shared<ResourceManager>(&session, database);
        game.craftManager = std::make_shared<CraftingManager>(database);
        game.levelingManager = std::make_shared<LevelingManager>(database);
        game.autoQuestDatabase = std::make_shared<AutoQuestDatabase>(database);
        game.simulation = std::make_shared<Simulation>();
        for (int i = 0; i < kResidents; ++i) {
            Blueprint blueprint;
            bench::MakeBareObject(blueprint, 300 + i);
            auto core = std::make_shared<CoreEntity>(Identity("r" + std::to_string(i)), blueprint);
            game.simulation->AddSimulated(
                std::make_shared<Simulated>(*game.simulation, core, platform::Vector2(0, 0)));
        }
        game.triggerRouter = std::make_shared<TriggerRouter>(TriggerRouter::ObserverList{});
        game.craftManager->UnlockAllRecipes(game);
        if (game.autoQuestDatabase->AutoQuests().size() != kKinds ||
            !game.autoQuestDatabase->GenerateNextAutoQuest(game))
            throw std::runtime_error("the auto-quest town makes no auto quest");
    }
    ~AutoQuestTown() { platform::LogSink::SetHandler({}); }

    bench::TempGameFolder folder{"bench_auto_quests"};
    DatabaseManager database;
    Session session;
    Game game;
};

AutoQuestTown& TheAutoQuestTown() {
    static AutoQuestTown town;
    return town;
}

void BM_GenerateNextAutoQuest(benchmark::State& state) {
    Game& game = TheAutoQuestTown().game;
    platform::Random::Shared().Seed(7);
    for (auto _ : state)
        benchmark::DoNotOptimize(game.autoQuestDatabase->GenerateNextAutoQuest(game));
}

// The availability of every kind, the first step of the draw above.
void BM_AutoQuestAvailabilityPass(benchmark::State& state) {
    Game& game = TheAutoQuestTown().game;
    for (auto _ : state)
        for (const auto& [did, kind] : game.autoQuestDatabase->AutoQuests())
            benchmark::DoNotOptimize(game.autoQuestDatabase->IsAutoQuestAvailable(game, did));
}

// An auto quest of three products confirmed after 2,000 saved quests; the two entries it
// appends are taken off again so that every round confirms into the same save.
void BM_ConfirmAutoQuestCreate(benchmark::State& state) {
    DictPtr saved = SavedQuests();
    const DictPtr farm = saved->Get("farm").AsDictionary();
    Game& game = TheAutoQuestTown().game;
    QuestDefinition::LastAutoQuestId = 500001;
    platform::Random::Shared().Seed(3);
    std::unique_ptr<AutoQuest> quest = game.autoQuestDatabase->GenerateAutoQuest(game, 1);
    AutoQuestCreateAction record(QuestDefinition::ParseAutoQuest(quest.get(), &game));
    for (auto _ : state) {
        record.Confirm(saved);
        farm->Get("quests").AsList()->RemoveAt(2000);
        farm->Get("generated_quest_definition").AsList()->RemoveAt(0);
    }
}

// A town loaded with 2,000 quests in 200 lines of ten. Each line opens on a quest that starts
// at once; every other quest starts when the one before it completes. The first five of each
// line are saved as completed; the sixth runs in half the lines, and in the other half starts
// at load (on its own start in a quarter, on the fifth's completion in the other quarter); the
// last four wait. The third and the sixth quest of a line unlock one of 20 locked features; in
// the odd lines the fourth and the sixth unlock one of 20 buildings, and the line counts progress.
constexpr int kLines = 200, kLineLength = 10, kCompletedInLine = 5, kFeatures = 20;
constexpr int kQuests = kLines * kLineLength;
// The running quests after activation: the sixth of every line.
constexpr int kRunningAfterLoad = kLines;

uint32_t QuestDid(int line, int position) {
    return static_cast<uint32_t>(1 + line * kLineLength + position);
}

std::string FeatureName(int n) { return "bench_feature_" + std::to_string(n); }

std::string LineQuest(int line, int position) {
    const uint32_t did = QuestDid(line, position);
    const bool ownStart = position == 0 || (position == kCompletedInLine && line % 4 == 0);
    const std::string start =
        ownStart ? R"({"type":"constant","id":1,"value":1})"
                 : R"({"type":"complete_quest","id":1,"quest_id":)" + std::to_string(did - 1) + "}";
    std::string text = R"({"type":"quest","did":)" + std::to_string(did) +
                       R"(,"dialog_package_did":1,"name":"Quest )" + std::to_string(did) +
                       R"(","start":{"conditions":)" + start + R"(,"dialog_sequence_id":)" +
                       (did % 3 == 0 ? "1" : "null") + R"(},"end":{"conditions":)" +
                       kEnds[did % 4] + R"(,"dialog_sequence_id":null})" +
                       R"(,"reward":{"resources":{"3":10}})" + R"(,"quest_line":{"name":"line )" +
                       std::to_string(line) + R"(","icon":"line.png","has_progress":)" +
                       (line % 2 ? "true" : "false") + "}";
    if (position == 2 || position == kCompletedInLine)
        text += R"(,"feature_unlocks":[")" + FeatureName(line % kFeatures) + R"("])";
    if (line % 2 && (position == 3 || position == kCompletedInLine))
        text += R"(,"building_unlocks":[)" + std::to_string(5000 + line % 40) + "]";
    return text + "}";
}

// The saved game of that town: the completed and the running quests' records.
std::string SavedLineQuests() {
    std::string text = R"({"farm":{"features":[],"quests":[)";
    bool first = true;
    for (int line = 0; line < kLines; ++line)
        for (int position = 0; position <= kCompletedInLine; ++position) {
            const bool completed = position < kCompletedInLine;
            if (!completed && line % 4 < 2) continue;
            text += std::string(first ? "" : ",") + R"({"did":)" +
                    std::to_string(QuestDid(line, position)) +
                    R"(,"conditions":{"met_start_condition_ids":[1]},"start_time":5)" +
                    (completed ? R"(,"completion_time":9)" : "") + R"(,"reminded":false})";
            first = false;
        }
    return text + "]}}";
}

// Parsed once: the definitions every loaded town shares, its save's text and the feature files.
struct QuestLineContent {
    QuestLineContent() {
        for (int n = 0; n < kFeatures; ++n) {
            featureFiles.push_back((Folder().Root() / (FeatureName(n) + ".json")).string());
            std::ofstream(featureFiles.back())
                << R"({"type":"unlock","feature":")" << FeatureName(n) << R"("})";
        }
        for (int line = 0; line < kLines; ++line)
            for (int position = 0; position < kLineLength; ++position)
                definitions.push_back(QuestDefinition::FromDict(
                    Json::Parse(LineQuest(line, position)).AsDictionary()));
        save = SavedLineQuests();
    }
    std::vector<std::string> featureFiles;
    std::vector<QuestManager::DefinitionPtr> definitions;
    std::string save;
};

const QuestLineContent& TheQuestLineContent() {
    static const QuestLineContent content;
    return content;
}

// A game just loaded: a fresh manager holding the definitions and the saved records, the
// features locked and no building unlocked, not yet activated.
struct LoadedQuestTown {
    Game game;
    explicit LoadedQuestTown(const QuestLineContent& content) {
        game.gameState = Json::Parse(content.save).AsDictionary();
        game.simulation = std::make_shared<Simulation>();
        game.taskManager = std::make_shared<TaskManager>();
        Config::FEATURE_DATA_PATH = content.featureFiles;
        game.featureManager = std::make_shared<FeatureManager>();
        game.buildingUnlockManager = std::make_shared<BuildingUnlockManager>();
        Config::QUESTS_PATH = std::vector<std::string>{};
        game.questManager = std::make_shared<QuestManager>();
        for (const auto& definition : content.definitions)
            game.questManager->AddQuestDefinition(definition);
        const ListPtr saved = game.gameState->Get("farm").AsDictionary()->Get("quests").AsList();
        for (const Value& record : *saved)
            game.questManager->RegisterQuest(game, Quest::FromDict(record.AsDictionary()));
        game.triggerRouter->Observers() = {game.questManager};
    }
    // The shape every run relies on, checked outside the timed part.
    void CheckActivated() const {
        const QuestManager& quests = *game.questManager;
        if (quests.CompletedQuestDids().Count() != kLines * kCompletedInLine ||
            quests.GetNumberOfActiveQuests() != kRunningAfterLoad ||
            quests.QuestList().size() != static_cast<size_t>(kQuests) ||
            !game.featureManager->CheckFeature(FeatureName(0)) ||
            game.buildingUnlockManager->UnlockedBuildings().size() != 20)
            throw std::runtime_error("the loaded quest town did not activate as laid out");
    }
};

void BM_ActivateAfterLoad(benchmark::State& state) {
    const QuestLineContent& content = TheQuestLineContent();
    platform::LogSink::SetHandler([](platform::LogLevel, std::string_view) {});
    for (auto _ : state) {
        state.PauseTiming();
        auto town = std::make_unique<LoadedQuestTown>(content);
        state.ResumeTiming();
        town->game.questManager->Activate(town->game);
        state.PauseTiming();
        town->CheckActivated();
        town.reset();
        state.ResumeTiming();
    }
    platform::LogSink::SetHandler({});
}

// 1,000 trigger passes on the same town once activated: taps, rent, a placement and another
// quest's completion that no quest waits for, so every pass leaves the town as it was.
void BM_ThousandTriggerPassesAfterLoad(benchmark::State& state) {
    LoadedQuestTown town(TheQuestLineContent());
    Game& game = town.game;
    game.questManager->Activate(game);
    town.CheckActivated();
    const std::unique_ptr<Quest> elsewhere = Quest::FromDict(
        Json::Parse(
            R"({"did":999998,"conditions":{"met_start_condition_ids":[1]},"start_time":5,"completion_time":9})")
            .AsDictionary());
    const TriggerPtr triggers[] = {
        std::make_shared<Trigger>("ButtonTapAction",
                                  Json::Parse(R"({"button_id":"StoreButton"})").AsDictionary()),
        std::make_shared<Trigger>(
            "RentPickup",
            Json::Parse(R"({"simulated_id":555,"resource_amounts":{"3":20}})").AsDictionary()),
        std::make_shared<Trigger>(
            "NewBuildingAction",
            Json::Parse(R"({"simulated_id":555,"simulated_type":"building"})").AsDictionary()),
        QuestCompleteAction(*elsewhere, nullptr, nullptr).CreateTrigger(Dictionary::Create()),
    };
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i) game.questManager->ProcessTrigger(triggers[i % 4], game);
    town.CheckActivated();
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
BENCHMARK(BM_GenerateNextAutoQuest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AutoQuestAvailabilityPass)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ConfirmAutoQuestCreate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ActivateAfterLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThousandTriggerPassesAfterLoad)->Unit(benchmark::kMillisecond);

// The table, then the load against the bare parse, the next auto quest against its
// availability pass and the activation against the trigger passes, as factors.
class FactorReporter : public bench::TimesReporter {
  public:
    void Finalize() override {
        TimesReporter::Finalize();
        const std::optional<double> load = Time("BM_LoadQuestFile");
        const std::optional<double> parse = Time("BM_BareParseOfTheSameFile");
        if (load && parse) std::printf("load over the bare parse: x%.2f\n", *load / *parse);
        const std::optional<double> next = Time("BM_GenerateNextAutoQuest");
        const std::optional<double> pass = Time("BM_AutoQuestAvailabilityPass");
        if (next && pass)
            std::printf("next auto quest over the availability pass: x%.2f\n", *next / *pass);
        const std::optional<double> activate = Time("BM_ActivateAfterLoad");
        const std::optional<double> passes = Time("BM_ThousandTriggerPassesAfterLoad");
        if (activate && passes)
            std::printf("activation over 1,000 trigger passes: x%.2f\n", *activate / *passes);
    }
};

}  // namespace

int main(int argc, char** argv) {
    InstallLayerHooks();
    FactorReporter reporter;
    return bench::RunBenchmarks(argc, argv, reporter);
}
