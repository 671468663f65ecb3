// Gzip speed of MVUtils::Zip and MVUtils::Unzip on a 128 KiB log text, with direct zlib calls on
// the same bytes as the baseline.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "foundation/MVUtils.h"

namespace {

using namespace town;

constexpr size_t kLogBytes = 128 * 1024;

// Console-log lines as the game writes them: levels, categories, numbers that vary.
const std::string& LogText() {
    // Built on the first call and kept, so every benchmark works on the same bytes.
    static const std::string text = [] {
        const char* kinds[] = {"Debug", "Warning", "Error"};
        const char* topics[] = {"Resources", "Quests", "Terrain", "Buildings", "Vending"};
        std::string t;
        // State of a xorshift generator. The fixed start makes the text the same in each run, and
        // it must not be zero, because shifts and xors of zero give zero for ever.
        uint32_t x = 2463534242u;
        for (int i = 0; t.size() < kLogBytes; ++i) {
            x ^= x << 13;
            x ^= x >> 17;
            x ^= x << 5;
            // One x feeds all the varying fields: the remainders are taken from x itself and from
            // x shifted by 4 and by 8 bits.
            t += std::string(kinds[x % 3]) + " [" + topics[(x >> 4) % 5] + "] frame " +
                 std::to_string(i) + ": entity " + std::to_string(x % 100000) +
                 " changed state to idle after " + std::to_string((x >> 8) % 5000) + " ms\n";
        }
        t.resize(kLogBytes);
        return t;
    }();
    return text;
}

std::vector<uint8_t> DirectZip(const std::string& text) {
    z_stream s{};
    // Window bits 15 select a 32 KiB window, and the added 16 asks for a gzip header and trailer
    // instead of the zlib ones.
    deflateInit2(&s, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // deflateBound needs the initialized stream, as the bound depends on its settings. A buffer of
    // that size lets the single deflate call with Z_FINISH complete, so no loop is needed.
    std::vector<uint8_t> out(deflateBound(&s, text.size()));
    s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    s.avail_in = static_cast<uInt>(text.size());
    s.next_out = out.data();
    s.avail_out = static_cast<uInt>(out.size());
    deflate(&s, Z_FINISH);
    // total_out is the real compressed length; the rest of the worst-case buffer is cut off.
    out.resize(s.total_out);
    deflateEnd(&s);
    return out;
}

// Inflates in one call into a buffer of the known size: zlib's best case.
std::string DirectUnzip(const std::vector<uint8_t>& gz, size_t size) {
    z_stream s{};
    inflateInit2(&s, 15 + 16);
    // The size must be at least the uncompressed length, because one inflate call has to deliver
    // everything. BM_UnzipDirectZlib compares the result with the text before it starts timing.
    std::string out(size, '\0');
    s.next_in = const_cast<Bytef*>(gz.data());
    s.avail_in = static_cast<uInt>(gz.size());
    s.next_out = reinterpret_cast<Bytef*>(out.data());
    s.avail_out = static_cast<uInt>(out.size());
    inflate(&s, Z_FINISH);
    out.resize(s.total_out);
    inflateEnd(&s);
    return out;
}

// The same zlib calls in the 1024-byte output pieces MVUtils reads in, into a buffer of the
// known size.
std::string DirectUnzipInPieces(const std::vector<uint8_t>& gz, size_t size) {
    z_stream s{};
    inflateInit2(&s, 15 + 16);
    // Every call is offered a full 1024 bytes starting at total_out, which can already equal size.
    // For 131072 bytes, a call after 128 full pieces may write up to offset 132096, hence the
    // extra 1024.
    std::string out(size + 1024, '\0');
    s.next_in = const_cast<Bytef*>(gz.data());
    s.avail_in = static_cast<uInt>(gz.size());
    int code = Z_OK;
    // Z_OK means more is to come. Z_STREAM_END ends the loop, and so does any error code.
    while (code == Z_OK) {
        s.next_out = reinterpret_cast<Bytef*>(out.data() + s.total_out);
        s.avail_out = 1024;
        code = inflate(&s, Z_NO_FLUSH);
    }
    out.resize(s.total_out);
    inflateEnd(&s);
    return out;
}

void BM_Zip(benchmark::State& state) {
    const std::string& text = LogText();
    for (auto _ : state) benchmark::DoNotOptimize(MVUtils::Zip(text));
    // Counts uncompressed bytes, as the unzip benchmarks do too, so all the speeds are on the same
    // scale.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_ZipDirectZlib(benchmark::State& state) {
    const std::string& text = LogText();
    for (auto _ : state) benchmark::DoNotOptimize(DirectZip(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_Unzip(benchmark::State& state) {
    const std::string& text = LogText();
    const std::vector<uint8_t> gz = MVUtils::Zip(text);
    // Checked once outside the timing. After SkipWithError the loop below runs no iteration, so a
    // broken round trip reports an error and not a speed.
    if (MVUtils::Unzip(gz) != text) state.SkipWithError("round trip failed");
    for (auto _ : state) benchmark::DoNotOptimize(MVUtils::Unzip(gz));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_UnzipDirectZlib(benchmark::State& state) {
    const std::string& text = LogText();
    const std::vector<uint8_t> gz = DirectZip(text);
    if (DirectUnzip(gz, text.size()) != text) state.SkipWithError("round trip failed");
    for (auto _ : state) benchmark::DoNotOptimize(DirectUnzip(gz, text.size()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_UnzipDirectZlibInPieces(benchmark::State& state) {
    const std::string& text = LogText();
    // The input comes from DirectZip here and in BM_UnzipDirectZlib, so these two differ only in
    // how the output is taken.
    const std::vector<uint8_t> gz = DirectZip(text);
    if (DirectUnzipInPieces(gz, text.size()) != text) state.SkipWithError("round trip failed");
    for (auto _ : state) benchmark::DoNotOptimize(DirectUnzipInPieces(gz, text.size()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

BENCHMARK(BM_Zip);
BENCHMARK(BM_ZipDirectZlib);
BENCHMARK(BM_Unzip);
BENCHMARK(BM_UnzipDirectZlibInPieces);
BENCHMARK(BM_UnzipDirectZlib);

}  // namespace

BENCHMARK_MAIN();
