// A data-only archive of resources loaded from bytes; its entries are found by path.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/resources/Asset.h"
#include "platform/engine/resources/AssetFormats.h"

namespace town::platform {

// Layout, little-endian: "TBDL", u32 version (1), u32 entry count, u32 main entry index
// (0xFFFFFFFF: none), then per entry u32 path length, the path (UTF-8, with the extension of a
// known format, relative: no "..", no leading '/'), u64 data length, the data. Nothing else
// may follow. Entries are files of the kinds Resources reads; a bundle never holds code.
// An entry is decoded when first asked for; its references to other resources look in the
// bundle first, then in the built-in resources.
class AssetBundle {
  public:
    struct Entry {
        std::string path;  // with its extension
        std::vector<uint8_t> bytes;
    };

    static constexpr uint32_t kVersion = 1;
    static constexpr uint32_t kNoMainAsset = 0xFFFFFFFFu;

    // None (logged with the reason and `name`) for bytes that are not such a bundle.
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::span<const uint8_t> bytes,
                                                       const std::string& name = std::string());
    // The bytes of a bundle holding the entries (tools and tests).
    static std::vector<uint8_t> Pack(const std::vector<Entry>& entries,
                                     uint32_t mainIndex = kNoMainAsset);

    const std::string& name() const { return name_; }
    // The entry by its path with or without the extension (without: the first format in
    // AssetFormats order). None when absent, after Unload, or when the entry does not decode
    // (logged).
    Asset LoadAsset(const std::string& path);
    template <class T>
    std::shared_ptr<T> LoadAsset(const std::string& path) {
        return LoadAsset(path, &Asset::Accepts<T>).template As<T>();
    }
    Asset LoadAsset(const std::string& path, AssetFormats::TypeFilter filter);
    bool Contains(const std::string& path) const;
    // Entry paths as packed, in order.
    std::vector<std::string> GetAllAssetNames() const;
    // The entry the header names as main; none when it names none.
    Asset mainAsset();

    // Releases the packed data; objects already loaded stay valid for their holders. With
    // unloadAllLoadedObjects the bundle also forgets them.
    void Unload(bool unloadAllLoadedObjects);
    bool isUnloaded() const { return unloaded_; }

  private:
    const Entry* FindEntry(const std::string& path, AssetFormats::TypeFilter filter) const;

    std::string name_;
    std::vector<Entry> entries_;
    uint32_t mainIndex_ = kNoMainAsset;
    std::map<std::string, Asset> loaded_;
    std::vector<std::string> decoding_;
    bool unloaded_ = false;
};

}  // namespace town::platform
