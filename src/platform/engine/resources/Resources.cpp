// Resource lookup, decoding and the cache.
#include "platform/engine/resources/Resources.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/services/FileSystem.h"
#include "platform/services/Folders.h"
#include "platform/services/LogSink.h"

namespace town::platform {

namespace {

// By file path, so that one file is one object whatever type it was asked as.
std::unordered_map<std::string, Asset>& Cache() {
    static std::unordered_map<std::string, Asset> cache;
    return cache;
}

// Paths being decoded, so that a resource that refers back to itself gives none.
std::vector<std::string>& Loading() {
    static std::vector<std::string> loading;
    return loading;
}

// Drops cache entries that only the cache holds; true when it dropped one.
bool DropUnused() {
    bool dropped = false;
    auto& cache = Cache();
    for (auto it = cache.begin(); it != cache.end();) {
        if (it->second.useCount() <= 1) {
            it = cache.erase(it);
            dropped = true;
        } else {
            ++it;
        }
    }
    return dropped;
}

}  // namespace

Asset Resources::Load(const std::string& path) { return Load(path, nullptr); }

Asset Resources::Load(const std::string& path, AssetFormats::TypeFilter filter) {
    auto base = FileSystem::JoinInside(Folders::ResourcesRoot(), path);
    if (!base || path.empty()) {
        LogSink::Warning("Refused resource path outside the resources: " + path);
        return Asset();
    }
    for (const auto& format : AssetFormats::All()) {
        if (filter && !filter(format.type)) continue;
        std::string file = *base + format.extension;
        if (auto cached = Cache().find(file); cached != Cache().end()) return cached->second;
        if (!FileSystem::FileExists(file)) continue;
        if (std::find(Loading().begin(), Loading().end(), file) != Loading().end()) {
            LogSink::Error(path + ": refers to itself");
            return Asset();
        }
        auto bytes = FileSystem::ReadAllBytes(file);
        if (!bytes) {
            LogSink::Warning("Could not read resource " + file);
            return Asset();
        }
        AssetFormats::Context context;
        context.path = path;
        context.load = [](const std::string& reference, AssetFormats::TypeFilter f) {
            return Resources::Load(reference, f);
        };
        std::string error;
        Loading().push_back(file);
        Asset asset;
        try {
            asset = format.decode(*bytes, context, error);
        } catch (const std::exception& e) {
            error = e.what();
        }
        Loading().pop_back();
        if (!asset) {
            LogSink::Error(path + ": " + (error.empty() ? "could not be read" : error));
            return Asset();
        }
        Cache()[file] = asset;
        return asset;
    }
    LogSink::Info("Resource not found: " + path);
    return Asset();
}

void Resources::UnloadAsset(const Asset& asset) {
    if (!asset) return;
    auto& cache = Cache();
    for (auto it = cache.begin(); it != cache.end();) {
        it = it->second.SameAs(asset) ? cache.erase(it) : std::next(it);
    }
}

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() {
    return AsyncOperation::Start([] {
        while (DropUnused()) {
        }
    });
}

size_t Resources::cachedCount() { return Cache().size(); }

void Resources::Clear() { Cache().clear(); }

}  // namespace town::platform
