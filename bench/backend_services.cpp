// Backend services, each beside a bare baseline: the digest check of a 16 MB file against a
// bare OpenSSL MD5 and hex of the same bytes; a 5,000-entry manifest with 1 % changed through
// the content check against one JSON parse of it; one stat entry appended to its buffer file
// against a bare write and flush of the same text.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "TempGameFolder.h"
#include "backend/core/CirrantInternalProperties.h"
#include "backend/data/CirrantDictionary.h"
#include "backend/data/CirrantJSON.h"
#include "backend/data/CirrantValue.h"
#include "backend/services/CirrantAnalytics.h"
#include "backend/services/CirrantVersions.h"
#include "platform/services/FileSystem.h"

namespace {

using namespace town;

// Lower-case hex, high four bits first: the byte 0x3A gives "3a". An empty digest gives an empty
// string.
std::string Hex(std::span<const unsigned char> digest) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char byte : digest) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text;
}

// The seed is fixed, so both hash benchmarks work on the same bytes, and so does each later run.
// Every byte is the low eight bits of one 64-bit draw.
std::vector<uint8_t> Bytes(size_t size) {
    std::vector<uint8_t> bytes(size);
    std::mt19937_64 random(7);
    for (auto& byte : bytes) byte = static_cast<uint8_t>(random());
    return bytes;
}

void BM_ValidateHash16MB(benchmark::State& state) {
    bench::TempGameFolder folder("town-hash");
    const std::vector<uint8_t> bytes = Bytes(16u << 20);
    const std::string path = (folder.Root() / "data" / "file").string();
    platform::FileSystem::WriteAllBytes(path, bytes);
    // Taken from the bytes in memory before the loop starts, so ValidateHash is handed the digest
    // of exactly what was written, and neither the write nor this first digest is timed.
    const std::string digest = *CirrantVersions::CalculateMD5Hash(bytes);
    for (auto _ : state) benchmark::DoNotOptimize(CirrantVersions::ValidateHash(path, digest));
    // 16u << 20 is 16,777,216 bytes a pass; the total lets the two hash benchmarks be compared as
    // bytes per second too.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ValidateHash16MB)->Unit(benchmark::kMillisecond);

// The loop works on memory alone and opens no file.
void BM_BareMd5AndHex16MB(benchmark::State& state) {
    const std::vector<uint8_t> bytes = Bytes(16u << 20);
    for (auto _ : state) {
        // EVP_MAX_MD_SIZE has room for the digest of any EVP algorithm. EVP_Digest sets length to
        // the 16 bytes MD5 fills, so Hex reads just those and returns 32 characters.
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
        benchmark::DoNotOptimize(Hex(std::span(digest, length)));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_BareMd5AndHex16MB)->Unit(benchmark::kMillisecond);

// The manifest text of 5,000 files; with changed, every hundredth file has another digest.
std::string Manifest(int64_t version, bool changed) {
    std::string text = "{\"version\":" + std::to_string(version) + ",\"commit\":\"c" +
                       std::to_string(version) + "\",\"source\":\"s\",\"contents\":[";
    for (int i = 0; i < 5000; ++i) {
        if (i > 0) text += ",";
        // The digest is that of a short made-up body; no such file exists. With changed, i = 0,
        // 100, ... 4900 get the "!", which makes 50 of the 5,000 digests differ. "file 101" keeps
        // the same digest in both manifests.
        const std::string body = "file " + std::to_string(i) + (changed && i % 100 == 0 ? "!" : "");
        const std::string digest = *CirrantVersions::CalculateMD5Hash(
            std::span(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
        text += "{\"n\":\"Folder/File" + std::to_string(i) + ".json\",\"d\":\"" + digest + "\"}";
    }
    return text + "]}";
}

void BM_ManifestWithOnePercentChanged(benchmark::State& state) {
    bench::TempGameFolder folder("town-manifest");
    // The device holds version 1 of every file.
    std::string installed = Manifest(1, false);
    platform::FileSystem::WriteAllText((folder.Root() / "data" / "manifest.json").string(),
                                       installed);
    auto versions = std::make_shared<CirrantVersions>("http://127.0.0.1:9/");
    versions->SetVersionServer("", "", (folder.Root() / "data" / "content").string(),
                               "manifest.json");
    // Nothing is fetched: the check stops once the update is worked out.
    versions->MaxActiveConnections = 0;
    // Made once outside the loop, because each manifest text costs 5,000 MD5 digests that would
    // otherwise be timed with the check.
    const std::string text = Manifest(2, true);
    for (auto _ : state) {
        // The parse belongs to the timed work here, as in BM_ManifestParseOnly with the same text,
        // so the gap between the two results is the cost of HandleManifest and the count. The
        // versions object is kept from pass to pass; only the server dictionary is new.
        auto server = std::make_shared<CirrantDictionary>(text);
        versions->HandleManifest(true, server);
        benchmark::DoNotOptimize(versions->PendingUpdate()->PendingFiles->count());
    }
    // Read once after the loop, so it shows the last pass. The two manifests differ in 50 digests,
    // which is the figure to hold it against.
    state.counters["pending"] =
        static_cast<double>(versions->PendingUpdate()->PendingFiles->count());
}
BENCHMARK(BM_ManifestWithOnePercentChanged)->Unit(benchmark::kMillisecond);

void BM_ManifestParseOnly(benchmark::State& state) {
    const std::string text = Manifest(2, true);
    for (auto _ : state) {
        auto server = std::make_shared<CirrantDictionary>(text);
        benchmark::DoNotOptimize(server->count());
    }
}
BENCHMARK(BM_ManifestParseOnly)->Unit(benchmark::kMillisecond);

// Both stat benchmarks take their entry from here, so a change to it alters the logged entry and
// its baseline together.
std::shared_ptr<CirrantArray<CirrantObjectBase>> OneEntry() {
    auto entry = std::make_shared<CirrantDictionary>(
        R"({"key":"building_placed","value":{"type":"bakery","x":12,"y":-4,"level":3}})");
    auto entries = std::make_shared<CirrantArray<CirrantObjectBase>>(1);
    entries->addObject(entry);
    return entries;
}

void BM_AppendOneStatEntry(benchmark::State& state) {
    bench::TempGameFolder folder("town-stats");
    // A static setting, so it stays at 1,073,741,824 for whatever runs later in this process. 1 <<
    // 30 is also the largest power of two a 32-bit int can hold.
    CirrantInternalProperties::AnalyticsBufferSize = 1 << 30;
    CirrantAnalytics::Buffer buffer;
    buffer.Open((folder.Root() / "data" / "buffer.json").string());
    // One array serves every Append, which keeps the building of the entry out of the timing.
    const auto entries = OneEntry();
    for (auto _ : state) buffer.Append(entries);
    buffer.Close();
}
BENCHMARK(BM_AppendOneStatEntry)->Unit(benchmark::kMicrosecond);

void BM_BareWriteAndFlush(benchmark::State& state) {
    bench::TempGameFolder folder("town-stats-bare");
    CirrantDictionary record(1);
    record.addValue(OneEntry(), "entries");
    // The record is turned into text once, before the loop: a "|" and then an object holding the
    // "entries" array. The loop therefore times no JSON work.
    const std::string text = "|" + CirrantJSON::Write(record);
    // Declared after folder, so the stream is destroyed, and its file closed, before the folder
    // object is.
    std::ofstream out((folder.Root() / "data" / "bare.json").string(),
                      std::ios::binary | std::ios::app);
    for (auto _ : state) {
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Without the flush the stream would gather many records in its own buffer and write them
        // together. It hands the text to the operating system but does not wait for the disk.
        out.flush();
    }
}
BENCHMARK(BM_BareWriteAndFlush)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
