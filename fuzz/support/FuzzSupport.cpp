/*
 * Gives the process a temporary folder, points the game's content and data folders into it and
 * removes it at exit. Setup does this on its first call and later only returns the path; the file
 * helpers go through it, so they need no call beforehand. Fail ends the process with abort, which
 * runs no exit handlers, so the folder of a failed run stays on disk.
 */
#include "support/FuzzSupport.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "platform/services/Folders.h"
#include "platform/services/LogSink.h"
#include "services/sync/KXSettings.h"

namespace town::fuzz {

namespace {

std::string MakeScratch() {
    std::string pattern = "/tmp/town-fuzz-XXXXXX";
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    for (const char* folder : {"content/StreamingAssets", "content/Resources", "data"}) {
        std::filesystem::create_directories(std::filesystem::path(pattern) / folder);
    }
    return pattern;
}

void RemoveScratch() {
    std::error_code ignored;
    std::filesystem::remove_all(Setup(), ignored);
}

}  // namespace

void Fail(std::string_view what) {
    // Printed with its length, since a string view need not end in a zero byte.
    std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
    std::abort();
}

const std::string& Setup() {
    static const std::string scratch = [] {
        std::string path = MakeScratch();
        platform::LogSink::SetHandler([](platform::LogLevel, std::string_view) {});
        KXSettings::ConsoleLoggingEnabled = false;
        platform::Folders::Reset();
        platform::Folders::SetContentFolder(path + "/content");
        platform::Folders::SetPersistentDataPath(path + "/data");
        MVUtils::Init();
        return path;
    }();
    // Registered once the path above is complete. Exit work runs in reverse order, so
    // RemoveScratch still finds the string alive.
    static const bool cleanup = [] { return std::atexit(RemoveScratch) == 0; }();
    (void)cleanup;
    return scratch;
}

// The switch holds for the whole process: a later Setup returns the path and does not switch back.
const std::string& SetupWithRepositoryContent() {
    static const std::string& scratch = []() -> const std::string& {
        const std::string& path = Setup();
        platform::Folders::SetContentFolder(std::string(TOWN_SOURCE_DIR) + "/content");
        // Run again because the call in Setup came while the content folder was still the scratch
        // one.
        MVUtils::Init();
        return path;
    }();
    return scratch;
}

void WriteScratch(const std::string& relative, std::span<const uint8_t> bytes) {
    std::filesystem::path file = std::filesystem::path(Setup()) / relative;
    std::filesystem::create_directories(file.parent_path());
    // Truncates, so a 10-byte input after a 100-byte one leaves 10 bytes and no old tail.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closed before the check: a full disk shows only when the buffer is written out.
    out.close();
    if (!out) Fail("cannot write the scratch file " + relative);
}

void CopyToScratch(const std::string& sourceRelative, const std::string& scratchRelative) {
    std::ifstream in(std::filesystem::path(TOWN_SOURCE_DIR) / sourceRelative, std::ios::binary);
    if (!in) Fail("cannot read the repository file " + sourceRelative);
    // The extra parentheses keep this from being read as a function declaration.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    WriteScratch(scratchRelative, bytes);
}

// Both runs get the same state: an unlock that adds three entries once each gives 3, one that
// repeats them gives 6.
size_t FarmListAfterUnlockingTwice(const std::function<void(const DictPtr&)>& unlock,
                                   std::string_view list) {
    const DictPtr state = Dictionary::Create();
    state->Set("farm", Dictionary::Create());
    unlock(state);
    unlock(state);
    const ListPtr unlocked =
        MVUtils::TryLoadList(MVUtils::LoadDict(state, "farm"), list, ListKind::Any);
    return unlocked ? unlocked->Count() : 0;
}

}  // namespace town::fuzz
