// Sorting 500 stored names in the device locale's collation: a key made once per name and
// compared bytewise, against ICU's collator comparing the texts at every comparison.
#include <benchmark/benchmark.h>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "content/KXInventoryItem.h"
#include "platform/services/DeviceFacts.h"

namespace {

constexpr size_t kItems = 500;

// Names with mixed case and accents, from a fixed seed.
std::vector<std::string> Names() {
    // The mix of cases and accented initials makes plain byte order differ from collation order:
    // in UTF-8, "Zoo" sorts before "apple" and "Éclair" after "zebra".
    static const char* const kStarts[] = {"apple", "Bench", "Éclair", "école",  "Flower",  "oven",
                                          "Öl",    "zebra", "Zoo",    "arbour", "Cottage", "ärger"};
    std::vector<std::string> names;
    names.reserve(kItems);
    uint32_t seed = 71;
    for (size_t i = 0; i < kItems; ++i) {
        // The unsigned product wraps modulo 2^32, so every call yields the same list and the
        // benchmarks sort equal input.
        seed = seed * 1664525u + 1013904223u;
        // Shifting skips the low bits, which repeat quickly in such a generator. The first seed,
        // 1132085498, gives start 17274 % 12 = 6 and number 4422208 % 997 = 513, so "Öl 513".
        names.push_back(std::string(kStarts[(seed >> 16) % std::size(kStarts)]) + " " +
                        std::to_string((seed >> 8) % 997));
    }
    return names;
}

// Sets the locale to the one the ICU benchmark passes explicitly; it has to run before any key is
// made. The override is not undone here.
void UseLocale() {
    town::platform::DeviceFacts::Overrides facts;
    facts.locale = "en_US";
    town::platform::DeviceFacts::SetOverrides(facts);
}

void BM_SortWithPrecomputedKeys(benchmark::State& state) {
    UseLocale();
    const std::vector<std::string> names = Names();
    std::vector<size_t> order(names.size());
    std::vector<std::string> keys;
    keys.reserve(names.size());
    for (auto _ : state) {
        keys.clear();
        // Making the keys is inside the timed loop, so their cost counts in full; clear() keeps
        // only the vector's capacity.
        for (const std::string& name : names)
            keys.push_back(town::KXInventoryItem::MakeSortKey(name));
        // Start again from 0..n-1, otherwise later iterations would sort an already sorted order.
        std::iota(order.begin(), order.end(), size_t{0});
        std::stable_sort(order.begin(), order.end(),
                         [&keys](size_t a, size_t b) { return keys[a] < keys[b]; });
        benchmark::DoNotOptimize(order.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.size()));
}
BENCHMARK(BM_SortWithPrecomputedKeys);

// The sort alone once the keys exist: what a key kept from an earlier sort would cost.
void BM_SortKeysAlreadyMade(benchmark::State& state) {
    UseLocale();
    // Made before the loop, so the timing covers only resetting the indices and sorting them.
    const std::vector<std::string> keys = town::KXInventoryItem::MakeSortKeys(Names());
    std::vector<size_t> order(keys.size());
    for (auto _ : state) {
        std::iota(order.begin(), order.end(), size_t{0});
        std::stable_sort(order.begin(), order.end(),
                         [&keys](size_t a, size_t b) { return keys[a] < keys[b]; });
        benchmark::DoNotOptimize(order.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(keys.size()));
}
BENCHMARK(BM_SortKeysAlreadyMade);

void BM_SortCollatingEachComparison(benchmark::State& state) {
    const std::vector<std::string> names = Names();
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(
        icu::Collator::createInstance(icu::Locale("en_US"), status));
    if (U_FAILURE(status) || !collator) {
        state.SkipWithError("no collator");
        return;
    }
    // Converted to UTF-16 up front, which leaves conversion out of the comparison cost.
    std::vector<icu::UnicodeString> texts;
    texts.reserve(names.size());
    for (const std::string& name : names) texts.push_back(icu::UnicodeString::fromUTF8(name));
    std::vector<size_t> order(names.size());
    for (auto _ : state) {
        std::iota(order.begin(), order.end(), size_t{0});
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            UErrorCode compared = U_ZERO_ERROR;
            // Equal texts must give false, as stable_sort needs a strict ordering; they then keep
            // their index order.
            return collator->compare(texts[a], texts[b], compared) == UCOL_LESS;
        });
        benchmark::DoNotOptimize(order.data());
    }
    // Counts names rather than comparisons, so the rates of the three sorts compare directly.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.size()));
}
BENCHMARK(BM_SortCollatingEachComparison);

}  // namespace

BENCHMARK_MAIN();
