// Cost of the content manifest refresh (6 categories of 500 names, 10 % patched) against a bare
// existence loop choosing between the same patched and shipped paths.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/MVUtils.h"
#include "platform/services/Folders.h"
#include "services/store/Config.h"

namespace {

namespace fs = std::filesystem;

// With i % 10 == 0 choosing the patched ones, 500 names give 50 patched copies in each category.
constexpr int kNamesPerCategory = 500;

// A temp content tree: shipped files for every name, a patched copy of every tenth.
class ContentTree {
  public:
    ContentTree() {
        std::string pattern = "/tmp/town-bench-XXXXXX";
        // mkdtemp writes the final name over the X characters in place, so it needs the string's
        // own writable buffer. Without a folder nothing below could work, hence the abort.
        if (!::mkdtemp(pattern.data())) std::abort();
        root_ = pattern;
        town::platform::Folders::SetContentFolder(root_ + "/content");
        town::platform::Folders::SetPersistentDataPath(root_ + "/data");
        town::MVUtils::Init();
        // This global, like the two folders above, is not put back by the destructor; the next
        // tree sets all of them again.
        town::MVUtils::LOG_LEVEL = town::MVUtils::LogLevel::WARN;
        const std::string shipped = town::MVUtils::GetStreamingAssetsPath();
        const std::string patched = town::MVUtils::GetPersistentAssetsPath();
        // Grows into {"category":"file_0.json,file_1.json,..."}. A size above 1 means that an
        // entry already follows the opening brace and a comma is due; the closing brace is added
        // when the file is written.
        std::string manifest = "{";
        for (std::string_view category : town::Config::SA_FILES) {
            const std::string cat(category);
            fs::create_directories(shipped + "/" + cat);
            fs::create_directories(patched + "/" + cat);
            std::string names;
            for (int i = 0; i < kNamesPerCategory; ++i) {
                const std::string name = "file_" + std::to_string(i) + ".json";
                names += (i ? "," : "") + name;
                std::ofstream(shipped + "/" + cat + "/" + name) << "{}";
                if (i % 10 == 0) std::ofstream(patched + "/" + cat + "/" + name) << "{}";
                // Patched path first, shipped second, the order BM_BareExistenceLoop unpacks. The
                // pair is stored even when no patched file was written.
                pairs_.emplace_back(patched + "/" + cat + "/" + name,
                                    shipped + "/" + cat + "/" + name);
            }
            manifest += (manifest.size() > 1 ? "," : "") + ("\"" + cat + "\":\"" + names + "\"");
        }
        std::ofstream(shipped + "/sa_file.json") << manifest << "}";
    }
    ~ContentTree() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    const std::vector<std::pair<std::string, std::string>>& Pairs() const { return pairs_; }

  private:
    std::string root_;
    std::vector<std::pair<std::string, std::string>> pairs_;
};

void BM_RefreshSAFiles(benchmark::State& state) {
    // Built before the loop, so creating the files is not timed.
    ContentTree tree;
    for (auto _ : state) {
        town::MVUtils::RefreshSAFiles();
        // The refreshed path lists are globals: make their writes count as seen.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RefreshSAFiles)->Unit(benchmark::kMillisecond);

void BM_BareExistenceLoop(benchmark::State& state) {
    ContentTree tree;
    for (auto _ : state) {
        std::vector<std::string> chosen;
        chosen.reserve(tree.Pairs().size());
        for (const auto& [patched, shipped] : tree.Pairs()) {
            std::error_code ec;
            // Given an error code, is_regular_file returns false for a missing file instead of
            // throwing. So file_10.json yields the patched path and file_11.json the shipped one.
            // The copy of the chosen string is part of the measured time.
            chosen.push_back(fs::is_regular_file(patched, ec) ? patched : shipped);
        }
        benchmark::DoNotOptimize(chosen);
    }
}
BENCHMARK(BM_BareExistenceLoop)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
