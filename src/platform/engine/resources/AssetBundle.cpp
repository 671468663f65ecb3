// Reading, writing and serving asset bundles.
#include "platform/engine/resources/AssetBundle.h"

#include <algorithm>
#include <set>

#include "platform/engine/resources/Resources.h"
#include "platform/services/FileSystem.h"
#include "platform/services/LogSink.h"

namespace town::platform {

namespace {

// Parses a packed archive into entries, writes the same layout back, and decodes entries into
// Assets on demand. LoadFromMemory checks the whole structure up front, and later methods rely on
// that: paths are unique and have a known format, and the main index is in range. LoadAsset finds
// an entry, returns the cached object if there is one, and otherwise runs the format's decoder,
// which may call back into LoadAsset for references. Unload ends all loading, and the flag it sets
// is tested before entries are used.
constexpr char kMagic[4] = {'T', 'B', 'D', 'L'};
constexpr uint32_t kMaxPathLength = 4096;

// Keeps offset_ at or below the size of the span, so remaining() cannot wrap around. A read that
// asks for too much returns false and consumes nothing. The bytes are only viewed, so they must
// outlive the reader.
class ByteReader {
  public:
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    size_t remaining() const { return bytes_.size() - offset_; }
    bool Read(void* out, size_t count) {
        if (count > remaining()) return false;
        std::copy_n(bytes_.data() + offset_, count, static_cast<uint8_t*>(out));
        offset_ += count;
        return true;
    }
    template <class U>
    bool ReadInt(U& out) {
        uint8_t raw[sizeof(U)];
        if (!Read(raw, sizeof(U))) return false;
        out = 0;
        // Starts from the last byte, the most significant one, so the result does not depend on
        // the host's byte order. Raw bytes 1, 2, 0, 0 give 0, 0, 2 and then 2 * 256 + 1 = 513.
        for (size_t i = sizeof(U); i-- > 0;) out = static_cast<U>((out << 8) | raw[i]);
        return true;
    }

  private:
    std::span<const uint8_t> bytes_;
    size_t offset_ = 0;
};

// The mirror of ReadInt: a 32-bit 513 is written as 1, 2, 0, 0. The width comes from U, which is
// why Pack casts each size to the field's exact type.
template <class U>
void WriteInt(std::vector<uint8_t>& out, U value) {
    for (size_t i = 0; i < sizeof(U); ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::span<const uint8_t> bytes,
                                                         const std::string& name) {
    auto fail = [&](const std::string& why) {
        LogSink::Error("Asset bundle " + (name.empty() ? std::string("(from memory)") : name) +
                       ": " + why);
        return nullptr;
    };
    ByteReader reader(bytes);
    char magic[4];
    uint32_t version = 0;
    uint32_t count = 0;
    uint32_t mainIndex = 0;
    if (!reader.Read(magic, 4) || !std::equal(magic, magic + 4, kMagic)) {
        return fail("not an asset bundle");
    }
    // ReadInt leaves its output alone on failure, so input that ends here is reported as version
    // 0.
    if (!reader.ReadInt(version) || version != kVersion) {
        return fail("unsupported version " + std::to_string(version));
    }
    if (!reader.ReadInt(count) || !reader.ReadInt(mainIndex)) return fail("truncated header");
    // Each entry takes at least 12 bytes: a count beyond that is a lie, not a reason to reserve.
    if (count > reader.remaining() / 12)
        return fail("entry count " + std::to_string(count) + " too large");
    // This lets mainAsset index entries_ without a check of its own. A bundle with no entries
    // passes only with kNoMainAsset.
    if (mainIndex != kNoMainAsset && mainIndex >= count) return fail("main entry out of range");
    auto bundle = std::make_shared<AssetBundle>();
    bundle->name_ = name;
    bundle->mainIndex_ = mainIndex;
    bundle->entries_.reserve(count);
    std::set<std::string> seen;
    for (uint32_t i = 0; i < count; ++i) {
        std::string at = "entry " + std::to_string(i) + ": ";
        uint32_t pathLength = 0;
        // The length is compared with the remaining bytes before the string is resized, so the
        // Read into it cannot fail and its result needs no test.
        if (!reader.ReadInt(pathLength) || pathLength == 0 || pathLength > kMaxPathLength ||
            pathLength > reader.remaining()) {
            return fail(at + "bad path length");
        }
        Entry entry;
        entry.path.resize(pathLength);
        reader.Read(entry.path.data(), pathLength);
        if (!FileSystem::IsSafeRelativePath(entry.path)) {
            return fail(at + "refused path '" + entry.path + "'");
        }
        // Refusing unknown extensions here is what allows FindEntry and LoadAsset to use the
        // result of ForFile without a null check.
        if (!AssetFormats::ForFile(entry.path)) {
            return fail(at + "'" + entry.path + "' is of no known resource kind");
        }
        if (!seen.insert(entry.path).second)
            return fail(at + "duplicate path '" + entry.path + "'");
        uint64_t dataLength = 0;
        // The comparison is made on the full 64-bit value, before the cast to size_t, so a huge
        // length is neither truncated nor allocated.
        if (!reader.ReadInt(dataLength) || dataLength > reader.remaining()) {
            return fail(at + "data runs past the end");
        }
        entry.bytes.resize(static_cast<size_t>(dataLength));
        reader.Read(entry.bytes.data(), entry.bytes.size());
        bundle->entries_.push_back(std::move(entry));
    }
    if (reader.remaining() != 0) return fail("bytes after the last entry");
    return bundle;
}

std::vector<uint8_t> AssetBundle::Pack(const std::vector<Entry>& entries, uint32_t mainIndex) {
    std::vector<uint8_t> out(kMagic, kMagic + 4);
    WriteInt(out, kVersion);
    WriteInt(out, static_cast<uint32_t>(entries.size()));
    WriteInt(out, mainIndex);
    for (const auto& entry : entries) {
        WriteInt(out, static_cast<uint32_t>(entry.path.size()));
        out.insert(out.end(), entry.path.begin(), entry.path.end());
        WriteInt(out, static_cast<uint64_t>(entry.bytes.size()));
        out.insert(out.end(), entry.bytes.begin(), entry.bytes.end());
    }
    return out;
}

// A full path that matches an entry settles the search: if the filter refuses its type, the result
// is null and no extensions are tried. The pointer refers into entries_ and is valid only until
// Unload clears them.
const AssetBundle::Entry* AssetBundle::FindEntry(const std::string& path,
                                                 AssetFormats::TypeFilter filter) const {
    for (const auto& entry : entries_) {
        if (entry.path == path) {
            const auto* format = AssetFormats::ForFile(entry.path);
            return !filter || filter(format->type) ? &entry : nullptr;
        }
    }
    // Without an extension: formats in their order, as Resources tries them.
    for (const auto& format : AssetFormats::All()) {
        if (filter && !filter(format.type)) continue;
        std::string file = path + format.extension;
        for (const auto& entry : entries_) {
            if (entry.path == file) return &entry;
        }
    }
    return nullptr;
}

Asset AssetBundle::LoadAsset(const std::string& path) { return LoadAsset(path, nullptr); }

Asset AssetBundle::LoadAsset(const std::string& path, AssetFormats::TypeFilter filter) {
    if (unloaded_) return Asset();
    const Entry* entry = FindEntry(path, filter);
    if (!entry) return Asset();
    // The key is the entry's full path, so asking for "a/b" and for "a/b.png" yields the same
    // shared object when both find that entry.
    if (auto it = loaded_.find(entry->path); it != loaded_.end()) return it->second;
    // decoding_ lists the entries whose decoders are still running further up the call chain. If a
    // material loads a template that loads the same material, the inner request ends here instead
    // of recursing without end.
    if (std::find(decoding_.begin(), decoding_.end(), entry->path) != decoding_.end()) {
        LogSink::Error("Asset bundle " + name_ + ": " + entry->path + " refers to itself");
        return Asset();
    }
    const auto* format = AssetFormats::ForFile(entry->path);
    AssetFormats::Context context;
    context.path = std::string(AssetFormats::StripExtension(entry->path));
    // The choice depends on whether the bundle has a matching entry, not on whether it decodes: a
    // broken entry gives none and does not fall back to Resources.
    context.load = [this](const std::string& reference, AssetFormats::TypeFilter f) {
        if (FindEntry(reference, f)) return LoadAsset(reference, f);
        return Resources::Load(reference, f);
    };
    std::string error;
    Asset asset;
    decoding_.push_back(entry->path);
    // Turning a standard exception into an error text lets pop_back below run. Otherwise the path
    // would stay in decoding_ and later requests would be refused as self-references.
    try {
        asset = format->decode(entry->bytes, context, error);
    } catch (const std::exception& e) {
        error = e.what();
    }
    decoding_.pop_back();
    // A failure is not cached, so asking again decodes and logs again.
    if (!asset) {
        LogSink::Error("Asset bundle " + name_ + ": " + context.path + ": " +
                       (error.empty() ? "could not be read" : error));
        return Asset();
    }
    loaded_[entry->path] = asset;
    return asset;
}

bool AssetBundle::Contains(const std::string& path) const {
    return !unloaded_ && FindEntry(path, nullptr) != nullptr;
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    for (const auto& entry : entries_) names.push_back(entry.path);
    return names;
}

Asset AssetBundle::mainAsset() {
    if (mainIndex_ == kNoMainAsset || unloaded_) return Asset();
    return LoadAsset(entries_[mainIndex_].path);
}

// mainIndex_ keeps its value although entries_ is now empty, so mainAsset must test unloaded_
// before indexing. Clearing loaded_ only drops the bundle's own references; other holders keep
// their objects alive.
void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    unloaded_ = true;
    entries_.clear();
    entries_.shrink_to_fit();
    if (unloadAllLoadedObjects) loaded_.clear();
}

}  // namespace town::platform
