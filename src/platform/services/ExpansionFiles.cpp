/*
 * Holds a settable folder, a fetch callback and a fetch counter in one shared state behind a
 * mutex. Fetch counts the request and passes the folder to the callback, while MainFile asks the
 * file system directly and uses none of that state.
 */
#include "platform/services/ExpansionFiles.h"

#include <mutex>
#include <utility>

#include "platform/services/FileSystem.h"

namespace town::platform {

namespace {

struct State {
    std::mutex mutex;
    std::optional<std::string> folder;
    std::function<void(const std::string&)> fetch;
    int fetches = 0;
};

State& Shared() {
    static State state;
    return state;
}

}  // namespace

std::optional<std::string> ExpansionFiles::ExpansionFolder() {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    return state.folder;
}

// The file is looked up on each call, so one written by a fetch is found by the next call.
std::optional<std::string> ExpansionFiles::MainFile(const std::string& folder) {
    std::string path = folder + "/" + kMainFileName;
    if (!FileSystem::FileExists(path)) return std::nullopt;
    return path;
}

void ExpansionFiles::Fetch() {
    State& state = Shared();
    std::function<void(const std::string&)> fetch;
    std::optional<std::string> folder;
    {
        std::lock_guard lock(state.mutex);
        // Counted before the checks below, so a fetch without a folder or callback counts too.
        ++state.fetches;
        fetch = state.fetch;
        folder = state.folder;
    }
    // Runs on copies after the lock is released: the callback may call this class again, which
    // would deadlock on the non-recursive mutex if it were still held.
    if (fetch && folder) fetch(*folder);
}

void ExpansionFiles::SetExpansionFolder(std::optional<std::string> folder) {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    state.folder = std::move(folder);
}

void ExpansionFiles::ScriptFetch(std::function<void(const std::string& folder)> fetch) {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    state.fetch = std::move(fetch);
}

int ExpansionFiles::Fetches() {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    return state.fetches;
}

void ExpansionFiles::Reset() {
    State& state = Shared();
    std::lock_guard lock(state.mutex);
    state.folder.reset();
    state.fetch = nullptr;
    state.fetches = 0;
}

}  // namespace town::platform
