/*
 * Holds the app's four folder paths in one process-wide record behind a mutex and hands out
 * copies, so a caller never reads a string that another thread is replacing. The streaming-assets
 * and resources folders are derived from the content folder at each read until they get a value of
 * their own. A separate counter tells holders of the persistent path when to fetch it again.
 */
#include "platform/services/Folders.h"

#include <atomic>
#include <mutex>
#include <optional>

namespace town::platform {

namespace {

struct State {
    std::mutex mutex;
    std::string content;
    // Without a value the folder follows the content folder; a value that is an empty string
    // counts as set and is returned as it is.
    std::optional<std::string> streamingAssets;
    std::optional<std::string> resources;
    std::string persistent;
    std::atomic<uint64_t> persistentVersion{0};
};

State& Get() {
    static State state;
    return state;
}

// The size check keeps a lone root: "/data//" becomes "/data", while "/" stays "/".
std::string Trimmed(const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    return p;
}

// With no root the result stays empty instead of becoming "/Resources" at the top of the file
// system.
std::string Under(const std::string& root, const char* name) {
    return root.empty() ? std::string() : root + "/" + name;
}

}  // namespace

std::string Folders::ApplicationDataPath() {
    std::lock_guard lock(Get().mutex);
    return Get().content;
}

std::string Folders::StreamingAssetsPath() {
    std::lock_guard lock(Get().mutex);
    return Get().streamingAssets ? *Get().streamingAssets : Under(Get().content, "StreamingAssets");
}

std::string Folders::ResourcesRoot() {
    std::lock_guard lock(Get().mutex);
    return Get().resources ? *Get().resources : Under(Get().content, "Resources");
}

std::string Folders::PersistentDataPath() {
    std::lock_guard lock(Get().mutex);
    return Get().persistent;
}

// Takes no lock, so it can be polled cheaply. Read the version before the path: if the folder
// changes in between, the older number no longer matches and the path is fetched again.
uint64_t Folders::PersistentDataPathVersion() { return Get().persistentVersion.load(); }

void Folders::SetContentFolder(const std::string& path) {
    std::lock_guard lock(Get().mutex);
    Get().content = Trimmed(path);
}

void Folders::SetStreamingAssetsPath(const std::string& path) {
    std::lock_guard lock(Get().mutex);
    Get().streamingAssets = Trimmed(path);
}

void Folders::SetResourcesRoot(const std::string& path) {
    std::lock_guard lock(Get().mutex);
    Get().resources = Trimmed(path);
}

void Folders::SetPersistentDataPath(const std::string& path) {
    std::lock_guard lock(Get().mutex);
    Get().persistent = Trimmed(path);
    ++Get().persistentVersion;
}

void Folders::Reset() {
    std::lock_guard lock(Get().mutex);
    Get().content.clear();
    Get().streamingAssets.reset();
    Get().resources.reset();
    Get().persistent.clear();
    // Counts on rather than going back to 0, so a version remembered from before the reset cannot
    // match.
    ++Get().persistentVersion;
}

}  // namespace town::platform
