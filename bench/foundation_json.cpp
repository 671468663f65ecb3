// JSON read and write speed on three generated documents (blueprint-like, game-state-like and
// sheet-like), each beside simdjson's DOM parse of the same text as the anchor for reading and
// nlohmann::ordered_json's tree and dump as the baseline for the tree and writing. Every parse
// also reports the bytes its tree holds and the peak bytes while it is built, counted by the
// operator new of this bench.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <simdjson.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <new>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "TimesReporter.h"
#include "foundation/Dictionary.h"
#include "foundation/Json.h"
#include "foundation/List.h"
#include "platform/services/FileSystem.h"

#if __has_include(<nlohmann/json.hpp>)
#include <nlohmann/json.hpp>
#define TOWN_HAVE_NLOHMANN 1
#endif

// ---- Allocation counting: off while benchmarks are timed ----

namespace {

bool counting = false;
long long liveBytes = 0;
long long peakBytes = 0;

void* Counted(void* p) {
    if (!p) throw std::bad_alloc();
    if (counting) {
        liveBytes += static_cast<long long>(malloc_usable_size(p));
        peakBytes = std::max(peakBytes, liveBytes);
    }
    return p;
}

void Uncounted(void* p) {
    if (p && counting) liveBytes -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}

}  // namespace

void* operator new(size_t n) { return Counted(std::malloc(n ? n : 1)); }
void* operator new(size_t n, std::align_val_t a) {
    const size_t align = static_cast<size_t>(a);
    return Counted(std::aligned_alloc(align, (std::max<size_t>(n, 1) + align - 1) / align * align));
}
void operator delete(void* p) noexcept { Uncounted(p); }
void operator delete(void* p, size_t) noexcept { Uncounted(p); }
void operator delete(void* p, std::align_val_t) noexcept { Uncounted(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { Uncounted(p); }

namespace {

using namespace town;

constexpr size_t kTargetBytes = 2 * 1024 * 1024;

int64_t Uniform(std::mt19937_64& random, int64_t low, int64_t high) {
    return low + static_cast<int64_t>(random() % static_cast<uint64_t>(high - low + 1));
}
double Real(std::mt19937_64& random) { return static_cast<double>(random() >> 11) * 0x1.0p-53; }

// One blueprint: nested dictionaries, every number kind, texts that need escaping.
Value MakeBlueprint(std::mt19937_64& random, int index) {
    auto uniform = [&](int64_t low, int64_t high) { return Uniform(random, low, high); };
    auto real = [&] { return Real(random); };

    auto blueprint = Dictionary::Create();
    blueprint->Set("id", "building_" + std::to_string(index));
    blueprint->Set("name", "Caf\xC3\xA9 \"No. " + std::to_string(index) + "\"\tC:\\town\\" +
                               std::to_string(uniform(0, 999)) + "\n\x01");
    blueprint->Set("level", uniform(1, 60));
    blueprint->Set("serial", uint64_t{9223372036854775808ULL} + random() % 1000000);
    blueprint->Set("offset", uniform(-5000000000LL, -1));
    blueprint->Set("ratio", real() * 100.0);
    blueprint->Set("scale", static_cast<double>(uniform(1, 8)));
    blueprint->Set("tiny", real() * 1e-300);
    blueprint->Set("speed", static_cast<float>(real() * 10.0));
    blueprint->Set("parent", Value());
    blueprint->Set("enabled", uniform(0, 1) == 1);

    auto cost = Dictionary::Create();
    cost->Set("coins", uniform(0, 100000));
    cost->Set("gems", uniform(0, 500));
    cost->Set("time", real() * 3600.0);
    blueprint->Set("cost", cost);

    auto size = Dictionary::Create();
    size->Set("w", uniform(1, 6));
    size->Set("h", uniform(1, 6));
    auto placement = Dictionary::Create();
    placement->Set("size", size);
    placement->Set("layer", "ground");
    blueprint->Set("placement", placement);

    auto tiles = List::Create();
    for (int i = 0; i < 12; ++i) tiles->Add(uniform(-100, 100));
    blueprint->Set("tiles", tiles);

    auto frames = List::Create();
    for (int i = 0; i < 4; ++i) {
        auto frame = Dictionary::Create();
        frame->Set("frame", "anim/idle_" + std::to_string(i) + ".png");
        frame->Set("duration", real());
        frame->Set("loop", i == 3);
        frames->Add(frame);
    }
    blueprint->Set("frames", frames);

    auto tags = List::Create();
    tags->Add("shop");
    tags->Add("tier\\" + std::to_string(uniform(1, 5)));
    tags->Add("\xE2\x98\x85 special");
    blueprint->Set("tags", tags);
    return Value(blueprint);
}

std::string BlueprintText() {
    std::mt19937_64 random(42);
    auto blueprints = Dictionary::Create();
    size_t bytes = 0;
    for (int i = 0; bytes < kTargetBytes; ++i) {
        Value blueprint = MakeBlueprint(random, i);
        bytes += Json::Write(blueprint).size();
        blueprints->Set("building_" + std::to_string(i), blueprint);
    }
    auto root = Dictionary::Create();
    root->Set("version", 3);
    root->Set("blueprints", blueprints);
    return Json::Write(Value(root));
}

// A saved town's objects: 4,500 small objects with ids, coordinates such as x / 7.0, uint64
// serials, escaped texts, a small list and a nested state each.
std::string GameStateText() {
    std::mt19937_64 random(7);
    auto objects = List::Create();
    for (int i = 0; i < 4500; ++i) {
        auto object = Dictionary::Create();
        object->Set("id", "object_" + std::to_string(i));
        object->Set("did", Uniform(random, 1000, 9999));
        object->Set("x", static_cast<double>(Uniform(random, 0, 900)) / 7.0);
        object->Set("y", static_cast<double>(Uniform(random, 0, 900)) / 7.0);
        object->Set("rotation", static_cast<double>(Uniform(random, 0, 3)) * 90.0);
        object->Set("serial", uint64_t{12000000000000000000ULL} + random() % 100000000);
        object->Set("created", Uniform(random, 1600000000000LL, 1800000000000LL));
        object->Set("flipped", Uniform(random, 0, 1) == 1);
        object->Set("label", "Mayor's \"" + std::to_string(i) + "\"\tplot\\" +
                                 std::to_string(Uniform(random, 0, 99)) + "\n");
        object->Set("owner", Value());
        auto resources = List::Create();
        for (int r = 0; r < 4; ++r) resources->Add(Uniform(random, 0, 5000));
        object->Set("resources", resources);
        auto state = Dictionary::Create();
        state->Set("name", Uniform(random, 0, 1) ? "Working" : "Idle");
        state->Set("since", Real(random) * 86400.0);
        state->Set("step", Uniform(random, 0, 12));
        auto timer = Dictionary::Create();
        timer->Set("start", Uniform(random, 1600000000, 1800000000));
        timer->Set("length", Uniform(random, 60, 86400));
        timer->Set("rushed", false);
        state->Set("timer", timer);
        object->Set("state", state);
        objects->Add(object);
    }
    auto root = Dictionary::Create();
    root->Set("version", 12);
    root->Set("player", "player_0001");
    root->Set("objects", objects);
    return Json::Write(Value(root));
}

// A sheet: 20,000 rows, each a list of 12 cells of numbers and short texts.
std::string SheetText() {
    std::mt19937_64 random(11);
    const char* const words[] = {"oak", "pine", "shop", "cafe", "n/a", "bakery", "tier 2"};
    auto rows = List::Create();
    for (int r = 0; r < 20000; ++r) {
        auto row = List::Create();
        row->Add(r);
        row->Add(Uniform(random, 1000, 99999));
        row->Add(words[random() % 7]);
        row->Add(Uniform(random, -1, 500));
        row->Add(static_cast<double>(Uniform(random, 0, 1000)) / 100.0);
        row->Add(Uniform(random, 0, 1));
        row->Add(words[random() % 7]);
        row->Add(Uniform(random, 0, 3600));
        row->Add(Real(random));
        row->Add(Uniform(random, 1, 60));
        row->Add(words[random() % 7]);
        row->Add(Uniform(random, 0, 100000));
        rows->Add(row);
    }
    auto root = Dictionary::Create();
    root->Set("sheet", "Generated");
    root->Set("rows", rows);
    return Json::Write(Value(root));
}

struct Document {
    const char* name;
    std::string (*make)();
    std::string text;
    // Counted once, outside the timed loops.
    long long treeBytes = 0;
    long long peakBytes = 0;
    long long nlohmannTreeBytes = 0;
    long long nlohmannPeakBytes = 0;
};

Document documents[] = {
    {"blueprints", BlueprintText, {}},
    {"game_state", GameStateText, {}},
    {"sheet", SheetText, {}},
};

// The bytes held after make() returns (kept alive until then) and the peak while it ran.
template <class Make>
std::pair<long long, long long> CountBytes(Make make) {
    liveBytes = peakBytes = 0;
    counting = true;
    auto kept = make();
    const long long held = liveBytes;
    const long long peak = peakBytes;
    counting = false;
    benchmark::DoNotOptimize(kept);
    return {held, peak};
}

void SetBytes(benchmark::State& state, const Document& doc) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(doc.text.size()));
    state.counters["doc_bytes"] = static_cast<double>(doc.text.size());
}

void BM_JsonParse(benchmark::State& state, Document* doc) {
    // The thread's parser buffers are kept between parses. The first tree is kept while the
    // counted one is made, so that the counted one cannot reuse the room a freed tree leaves
    // for the next parse, and every byte it holds is counted.
    {
        const Value first = Json::Parse(doc->text);
        std::tie(doc->treeBytes, doc->peakBytes) =
            CountBytes([&] { return Json::Parse(doc->text); });
    }
    for (auto _ : state) {
        Value value = Json::Parse(doc->text);
        benchmark::DoNotOptimize(value);
    }
    SetBytes(state, *doc);
    state.counters["tree_bytes"] = static_cast<double>(doc->treeBytes);
    state.counters["peak_bytes"] = static_cast<double>(doc->peakBytes);
}

// The same text seen only as a view, which the reader has to copy before simdjson reads it.
void BM_JsonParseView(benchmark::State& state, Document* doc) {
    const std::string_view view = doc->text;
    for (auto _ : state) {
        Value value = Json::Parse(view);
        benchmark::DoNotOptimize(value);
    }
    SetBytes(state, *doc);
}

void BM_JsonWrite(benchmark::State& state, Document* doc) {
    const Value value = Json::Parse(doc->text);
    for (auto _ : state) {
        std::string text = Json::Write(value);
        benchmark::DoNotOptimize(text);
    }
    SetBytes(state, *doc);
}

// The anchor for reading: simdjson's own tree of the same text, its parser reused.
void BM_SimdjsonDomParse(benchmark::State& state, Document* doc) {
    simdjson::dom::parser parser;
    const simdjson::padded_string padded(doc->text);
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(padded).get(root)) {
            state.SkipWithError("simdjson refused the document");
            return;
        }
        benchmark::DoNotOptimize(root);
    }
    SetBytes(state, *doc);
}

#ifdef TOWN_HAVE_NLOHMANN
void BM_NlohmannOrderedParse(benchmark::State& state, Document* doc) {
    std::tie(doc->nlohmannTreeBytes, doc->nlohmannPeakBytes) =
        CountBytes([&] { return nlohmann::ordered_json::parse(doc->text); });
    for (auto _ : state) {
        auto value = nlohmann::ordered_json::parse(doc->text);
        benchmark::DoNotOptimize(value);
    }
    SetBytes(state, *doc);
    state.counters["tree_bytes"] = static_cast<double>(doc->nlohmannTreeBytes);
    state.counters["peak_bytes"] = static_cast<double>(doc->nlohmannPeakBytes);
}

void BM_NlohmannOrderedDump(benchmark::State& state, Document* doc) {
    const auto value = nlohmann::ordered_json::parse(doc->text);
    for (auto _ : state) {
        std::string text = value.dump();
        benchmark::DoNotOptimize(text);
    }
    SetBytes(state, *doc);
}
#endif

std::string Name(const char* benchmark, const Document& doc) {
    return std::string(benchmark) + "/" + doc.name;
}

// The table, then a line per document: our parse time over simdjson's DOM parse, our write
// time over nlohmann's ordered dump (by wall-clock and by processor time, each the fastest of
// the repetitions, which a busy machine disturbs least), and the trees' bytes.
class RatioReporter : public bench::TimesReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        TimesReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration) continue;
            Keep(wallTimes, run.benchmark_name(), run.GetAdjustedRealTime());
            Keep(cpuTimes, run.benchmark_name(), run.GetAdjustedCPUTime());
        }
    }

    void Finalize() override {
        TimesReporter::Finalize();
        for (const Document& doc : documents) {
            std::printf("%s (%zu bytes):", doc.name, doc.text.size());
            PrintRatio("parse / simdjson DOM", Name("BM_JsonParse", doc),
                       Name("BM_SimdjsonDomParse", doc));
            PrintRatio("write / nlohmann dump", Name("BM_JsonWrite", doc),
                       Name("BM_NlohmannOrderedDump", doc));
            std::printf(" tree %lld bytes (peak %lld)", doc.treeBytes, doc.peakBytes);
            if (doc.nlohmannTreeBytes)
                std::printf(", nlohmann %lld bytes (peak %lld)", doc.nlohmannTreeBytes,
                            doc.nlohmannPeakBytes);
            std::printf("\n");
        }
    }

  private:
    using Times = std::map<std::string, double>;

    static void Keep(Times& times, const std::string& name, double time) {
        auto [it, added] = times.emplace(name, time);
        if (!added) it->second = std::min(it->second, time);
    }

    void PrintRatio(const char* what, const std::string& ours, const std::string& anchor) const {
        if (!wallTimes.contains(ours) || !wallTimes.contains(anchor)) return;
        std::printf(" %s = %.2f (processor time %.2f);", what,
                    wallTimes.at(ours) / wallTimes.at(anchor),
                    cpuTimes.at(ours) / cpuTimes.at(anchor));
    }

    Times wallTimes;
    Times cpuTimes;
};

// The text as the game holds a save or a content file: written out and read back.
std::string ReadBack(const char* name, const std::string& text) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("bench_json_" + std::to_string(::getpid()) + "_" + name + ".json");
    if (!platform::FileSystem::WriteAllText(path.string(), text)) return text;
    auto read = platform::FileSystem::ReadAllText(path.string());
    std::filesystem::remove(path);
    return read ? std::move(*read) : text;
}

}  // namespace

int main(int argc, char** argv) {
    for (Document& doc : documents) {
        doc.text = ReadBack(doc.name, doc.make());
        auto add = [&](const char* name, void (*run)(benchmark::State&, Document*)) {
            benchmark::RegisterBenchmark(Name(name, doc).c_str(), run, &doc)
                ->Unit(benchmark::kMillisecond);
        };
        add("BM_JsonParse", BM_JsonParse);
        add("BM_JsonParseView", BM_JsonParseView);
        add("BM_SimdjsonDomParse", BM_SimdjsonDomParse);
        add("BM_JsonWrite", BM_JsonWrite);
#ifdef TOWN_HAVE_NLOHMANN
        add("BM_NlohmannOrderedParse", BM_NlohmannOrderedParse);
        add("BM_NlohmannOrderedDump", BM_NlohmannOrderedDump);
#endif
    }
    RatioReporter reporter;
    return bench::RunBenchmarks(argc, argv, reporter);
}
