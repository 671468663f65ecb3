// The condition engine's costs: one trigger through many undecided states, one world query
// against a bare loop over the same objects, and saving and restoring a large met-id list
// against our JSON writer and parser on the same integers.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BareObjects.h"
#include "TimesReporter.h"
#include "content/Blueprint.h"
#include "economy/tasks/TaskManager.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "gamestate/Game.h"
#include "quests/ConditionFactory.h"
#include "quests/ConditionState.h"
#include "quests/MatchableCondition.h"
#include "session/LayerHooks.h"
#include "world/simulation/Simulated.h"
#include "world/simulation/Simulation.h"
#include "world/simulation/Trigger.h"
#include "world/simulation/entities/CoreEntity.h"

using namespace town;

namespace {

// Times the condition engine against plain baselines and prints how many times slower the engine
// is. Small helpers build conditions from JSON text, so the benchmarks go through the same factory
// calls. The query pair shares one lazily built world, and the save and restore pair works on
// chunk states whose ids match the integers of the plain lists. Setup sits before the timed loops,
// except where a benchmark needs new states for each pass. The entry point installs the layer
// hooks first, then runs everything through a reporter that adds the ratios.
DictPtr Dict(const std::string& json) { return Json::Parse(json).AsDictionary(); }

// Leaves of several keywords, none of which the benchmark's trigger completes.
std::string Leaf(int id) {
    // The id picks the keyword by its remainder, so ids must not be negative. Leaf(7) takes entry
    // 2 and gives a place condition with id 7 and count 5.
    static const char* const kinds[] = {
        R"("type":"button_tap","button_id":"never")",
        R"("type":"collect_rent","simulated_id":101,"resource_id":3)",
        R"("type":"place","simulated_id":7,"simulated_type":"building")",
        R"("type":"update_resource","resource_id":3,"delta":{"operator":">=","roperand":100})",
        R"("type":"complete_quest","quest_id":9)",
    };
    return "{" + std::string(kinds[id % 5]) + R"(,"id":)" + std::to_string(id) + R"(,"count":5})";
}

// Both operands are pasted in as raw JSON objects, so either can be a leaf or another tree.
std::string Tree(int id, const std::string& op, const std::string& left, const std::string& right) {
    return R"({"type":"tree","id":)" + std::to_string(id) + R"(,"operator":")" + op +
           R"(","loperand":)" + left + R"(,"roperand":)" + right + "}";
}

// 1,000 undecided leaves and 200 trees of two levels (an AND of two ORs of leaves).
void BM_TriggerThroughUndecidedStates(benchmark::State& state) {
    std::vector<std::unique_ptr<ConditionState>> states;
    for (int i = 0; i < 1000; ++i)
        states.push_back(
            std::make_unique<ConditionState>(ConditionFactory::FromDict(Dict(Leaf(i)))));
    for (int t = 0; t < 200; ++t) {
        // Each tree uses seven ids, base to base + 6, so a stride of 10 keeps trees apart, and
        // starting at 10000 keeps them clear of the leaves' 0 to 999. As base is a multiple of 5,
        // every tree holds the same four leaf kinds: place, update_resource, button_tap and
        // collect_rent.
        const int base = 10000 + t * 10;
        const std::string tree =
            Tree(base, "AND", Tree(base + 1, "OR", Leaf(base + 2), Leaf(base + 3)),
                 Tree(base + 4, "OR", Leaf(base + 5), Leaf(base + 6)));
        states.push_back(std::make_unique<ConditionState>(ConditionFactory::FromDict(Dict(tree))));
    }
    auto tap = std::make_shared<Trigger>("ButtonTapAction", Dict(R"({"button_id":"StoreButton"})"));
    for (auto& s : states) s->Recalculate(nullptr, tap);  // past their first evaluation
    // A near miss for the collect_rent leaves: it carries their resource 3, but simulated id 102
    // where they ask for 101. The states must stay undecided, because the same ones are reused in
    // every iteration.
    auto rent = std::make_shared<Trigger>(
        "RentPickup", Dict(R"({"simulated_id":102,"resource_amounts":{"3":40}})"));
    for (auto _ : state)
        for (auto& s : states) benchmark::DoNotOptimize(s->Recalculate(nullptr, rent));
    // One item is one trigger passed through all 1,200 states, not one state.
    state.SetItemsProcessed(state.iterations());
}

// 500 world objects, 50 of definition 101.
struct QueryWorld {
    Game game;
    QueryWorld() {
        game.simulation = std::make_shared<Simulation>();
        game.taskManager = std::make_shared<TaskManager>();
        bench::AddQueryObjects(*game.simulation);
    }
};

QueryWorld& World() {
    // Built on the first call, which comes after the hooks are installed in main and before the
    // caller's timed loop. Both query benchmarks then see the same objects.
    static QueryWorld world;
    return world;
}

void BM_QuerySimulated(benchmark::State& state) {
    QueryWorld& world = World();
    // Only 50 objects match, so a threshold of 51 is never reached and cannot end a scan early.
    auto query = std::dynamic_pointer_cast<const MatchableCondition>(
        ConditionFactory::FromDict(Dict(R"({"type":"query_simulated","id":1,"simulated_id":101,)"
                                        R"("instance_count":{"operator":">=","roperand":51}})")));
    const IMatcher& querier = *query->Matchers()[0];
    const DictPtr data = Dictionary::Create();
    for (auto _ : state) benchmark::DoNotOptimize(querier.MatchAmount(&world.game, data));
}

void BM_BareLoopOverTheSameObjects(benchmark::State& state) {
    QueryWorld& world = World();
    for (auto _ : state) {
        int count = 0;
        for (const auto& simulated : world.game.simulation->GetSimulateds())
            if (simulated->Entity()->DefinitionId() == 101) ++count;
        benchmark::DoNotOptimize(count >= 51);
    }
}

// 20 chunk states whose met ids add up to 1,000,000 entries.
constexpr int kChunks = 20;
constexpr uint32_t kPerChunk = 50000;

std::vector<std::unique_ptr<ConditionState>> Chunks() {
    std::vector<std::unique_ptr<ConditionState>> chunks;
    for (int i = 0; i < kChunks; ++i) {
        // A count of 100,000 is twice the 50,000 set below, so the chunk is still short of
        // completion. Ids run from 1 to 20, the same values PlainIntegers repeats.
        auto chunk = std::make_unique<ConditionState>(ConditionFactory::FromDict(
            Dict(R"({"type":"collect_rent","resource_id":3,"count":100000,"id":)" +
                 std::to_string(i + 1) + "}")));
        chunk->Count = kPerChunk;
        chunk->SelfExam = ConditionResult::UNDECIDED;
        chunks.push_back(std::move(chunk));
    }
    return chunks;
}

void BM_DehydrateAndWrite(benchmark::State& state) {
    const auto chunks = Chunks();
    // Borrowed pointers: the chunks must outlive every use of this list.
    std::vector<const ConditionState*> pointers;
    for (const auto& chunk : chunks) pointers.push_back(chunk.get());
    for (auto _ : state) {
        const ConditionalProgress progress = ConditionState::DehydrateChunks(pointers);
        benchmark::DoNotOptimize(
            Json::Write(Value(ConditionalProgressSerializer::SerializeProgress(progress))));
    }
}

std::string SavedChunks() {
    const auto chunks = Chunks();
    std::vector<const ConditionState*> pointers;
    for (const auto& chunk : chunks) pointers.push_back(chunk.get());
    return Json::Write(Value(ConditionalProgressSerializer::SerializeProgress(
        ConditionState::DehydrateChunks(pointers))));
}

void BM_ParseAndHydrate(benchmark::State& state) {
    const std::string text = SavedChunks();
    for (auto _ : state) {
        const ConditionalProgress progress =
            ConditionalProgressSerializer::DeserializeProgress(Json::Parse(text).AsList());
        // New states for each pass, so none has been hydrated before. Building these 20 small
        // conditions counts towards the measured time.
        auto chunks = Chunks();
        for (auto& chunk : chunks) chunk->Hydrate(progress, nullptr);
        benchmark::DoNotOptimize(chunks.back()->Count);
    }
}

ListPtr PlainIntegers() {
    auto list = List::Create();
    // 20 x 50,000 gives 1,000,000 entries: 50,000 ones, then 50,000 twos, and so on up to 20.
    list->Reserve(kChunks * kPerChunk);
    for (int i = 0; i < kChunks; ++i)
        for (uint32_t n = 0; n < kPerChunk; ++n) list->Add(Value(i + 1));
    return list;
}

void BM_PlainListWrite(benchmark::State& state) {
    const ListPtr list = PlainIntegers();
    for (auto _ : state) benchmark::DoNotOptimize(Json::Write(Value(list)));
}

void BM_PlainListParse(benchmark::State& state) {
    const std::string text = Json::Write(Value(PlainIntegers()));
    for (auto _ : state) benchmark::DoNotOptimize(Json::Parse(text));
}

BENCHMARK(BM_TriggerThroughUndecidedStates)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuerySimulated)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareLoopOverTheSameObjects)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DehydrateAndWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainListWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseAndHydrate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainListParse)->Unit(benchmark::kMillisecond);

// The table, then each comparison as a factor.
class FactorReporter : public bench::TimesReporter {
  public:
    void Finalize() override {
        TimesReporter::Finalize();
        // The names must match the registered benchmark functions exactly, so renaming one means
        // changing it here too. The trigger benchmark has no baseline and gets no ratio.
        PrintRatio("query over the bare loop", "BM_QuerySimulated",
                   "BM_BareLoopOverTheSameObjects");
        PrintRatio("dehydrate and write over the plain write", "BM_DehydrateAndWrite",
                   "BM_PlainListWrite");
        PrintRatio("parse and hydrate over the plain parse", "BM_ParseAndHydrate",
                   "BM_PlainListParse");
    }
};

}  // namespace

int main(int argc, char** argv) {
    InstallLayerHooks();
    FactorReporter reporter;
    return bench::RunBenchmarks(argc, argv, reporter);
}
