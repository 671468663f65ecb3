// Resource lookup, decoding and the cache.
#include "platform/engine/resources/Resources.h"

#include <algorithm>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/Texture2D.h"
#include "platform/engine/resources/DecodeWorker.h"
#include "platform/engine/resources/MaterialReader.h"
#include "platform/services/FileSystem.h"
#include "platform/services/Folders.h"
#include "platform/services/LogSink.h"

namespace town::platform {

namespace {

// By file path, so that one file is one object whatever type it was asked as.
std::unordered_map<std::string, Asset>& Cache() {
    // Built on first use. Neither this map nor the two below has a lock, so Load, the unload calls
    // and DecodeTexturesAhead must stay on one thread; the decode worker touches only the image it
    // was given.
    static std::unordered_map<std::string, Asset> cache;
    return cache;
}

// Paths being decoded, so that a resource that refers back to itself gives none.
std::vector<std::string>& Loading() {
    // Used as a stack: Load pushes a file before its decode and pops it after, so nested loads see
    // every file still open above them.
    static std::vector<std::string> loading;
    return loading;
}

// Texture files being decoded ahead of their load, by file path.
std::unordered_map<std::string, std::shared_ptr<TextureDecodeAhead::Image>>& Ahead() {
    static std::unordered_map<std::string, std::shared_ptr<TextureDecodeAhead::Image>> ahead;
    return ahead;
}

// The texture of a decode started ahead, once the decode is done (waited for when not yet).
Asset TakeDecodedAhead(const std::string& file, const std::string& path) {
    // Load calls this only for a file registered in Ahead. The wait loop's acquire load pairs with
    // the worker's release store, so `decoded` is complete once `done` reads true.
    auto found = Ahead().find(file);
    if (found == Ahead().end()) return Asset();
    // The entry is taken out before the result is known, so it is spent either way. After a failed
    // decode the next Load reads the file by the normal route.
    const std::shared_ptr<TextureDecodeAhead::Image> image = std::move(found->second);
    Ahead().erase(found);
    while (!image->done.load(std::memory_order_acquire)) std::this_thread::yield();
    auto texture = std::make_shared<Texture2D>(0, 0);
    if (!texture->TakeImage(std::move(image->decoded))) {
        LogSink::Error(path + ": not a PNG image");
        return Asset();
    }
    texture->name = AssetFormats::NameOf(path);
    Asset asset(texture, path);
    // Stored under the same key that Load uses, so later loads of this file find the same texture.
    Cache()[file] = asset;
    return asset;
}

// Drops cache entries that only the cache holds; true when it dropped one.
bool DropUnused() {
    // A count of 1 is the cache's own hold. Erasing an entry can release the last other hold on
    // one already passed over, so the result tells the caller whether another pass may find more.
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
    // The order of the formats decides which file wins when several share the path. Each candidate
    // is tried in the cache before the disk, so a cached file costs no disk access.
    for (const auto& format : AssetFormats::All()) {
        if (filter && !filter(format.type)) continue;
        std::string file = *base + format.extension;
        if (auto cached = Cache().find(file); cached != Cache().end()) return cached->second;
        if (!FileSystem::FileExists(file)) continue;
        if (format.type == typeid(Texture2D) && Ahead().contains(file))
            return TakeDecodedAhead(file, path);
        // If the decode of A loads B and B loads A again, A is still in the list, so the inner
        // load gives none instead of recursing without end.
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
        // Decoders load what they refer to through this, so a nested load goes through the same
        // cache and the same self-reference check.
        context.load = [](const std::string& reference, AssetFormats::TypeFilter f) {
            return Resources::Load(reference, f);
        };
        std::string error;
        Loading().push_back(file);
        Asset asset;
        // A thrown std::exception becomes an error text so that the pop below still runs.
        // Otherwise the file would stay in the list and later loads would report that it refers to
        // itself.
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
        // Only a successful decode is cached, so a file that failed is read again on the next
        // request.
        Cache()[file] = asset;
        return asset;
    }
    LogSink::Info("Resource not found: " + path);
    return Asset();
}

void Resources::UnloadAsset(const Asset& asset) {
    if (!asset) return;
    auto& cache = Cache();
    // The key is a file path that the asset doesn't tell us, so the whole cache is searched by
    // identity.
    for (auto it = cache.begin(); it != cache.end();) {
        it = it->second.SameAs(asset) ? cache.erase(it) : std::next(it);
    }
}

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() {
    return AsyncOperation::Start([] {
        // Repeats until a pass drops nothing. If a material alone holds a texture, one pass may
        // keep the texture and drop the material, and the next then drops the texture. Each
        // further pass follows an erased entry, so the loop ends.
        while (DropUnused()) {
        }
    });
}

std::shared_ptr<TextureDecodeAhead> Resources::DecodeTexturesAhead(
    const std::vector<std::string>& materials) {
    auto decodes = std::make_shared<TextureDecodeAhead>();
    const std::string& root = Folders::ResourcesRoot();
    for (const std::string& material : materials) {
        auto base = FileSystem::JoinInside(root, material);
        // Materials without a file are skipped. The first one that exists decides the result, and
        // the break at the end of the loop keeps the rest from being looked at.
        if (!base || material.empty() || !FileSystem::FileExists(*base + ".mat")) continue;
        auto bytes = FileSystem::ReadAllBytes(*base + ".mat");
        if (!bytes) break;
        for (const std::string& texture : MaterialReader::TexturePaths(*bytes)) {
            auto textureBase = FileSystem::JoinInside(root, texture);
            if (!textureBase || texture.empty()) continue;
            std::string file = *textureBase + ".png";
            if (Cache().contains(file)) continue;
            // An earlier call already started this file, so its image is shared: both handles see
            // the same flag and the file is decoded once.
            if (auto started = Ahead().find(file); started != Ahead().end()) {
                decodes->Add(started->second);
                continue;
            }
            if (!FileSystem::FileExists(file)) continue;
            auto image = std::make_shared<TextureDecodeAhead::Image>();
            // The file is read on the calling thread; only the decode of the bytes goes to the
            // worker.
            auto pixels = FileSystem::ReadAllBytes(file);
            if (!pixels) continue;
            Ahead()[file] = image;
            decodes->Add(image);
            DecodeWorker::Current()->Post([image, pixels = std::move(*pixels)] {
                image->decoded = Texture2D::DecodeImage(pixels);
                // Must come after `decoded` is written. The release order makes the pixels visible
                // to a thread that reads the flag with acquire.
                image->done.store(true, std::memory_order_release);
            });
        }
        break;
    }
    return decodes;
}

size_t Resources::cachedCount() { return Cache().size(); }

void Resources::Clear() {
    Cache().clear();
    // A decode still running keeps its image alive until it finishes.
    Ahead().clear();
}

}  // namespace town::platform
