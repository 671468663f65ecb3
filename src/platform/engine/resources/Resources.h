// Built-in resources by path without extension, from the resources root, cached while used.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/resources/Asset.h"
#include "platform/engine/resources/AssetFormats.h"
#include "platform/engine/resources/AsyncOperation.h"
#include "platform/engine/resources/TextureDecodeAhead.h"

namespace town::platform {

// "Textures/GUI/arrow" is "<resources root>/Textures/GUI/arrow" + the extension of a known
// format (AssetFormats). Loading the same file again gives the same object until it is
// unloaded. A missing resource is logged and gives none; a path with a ".." part, a leading
// '/' or a backslash is refused and logged; a file that does not decode is logged as an error
// naming the path and the place in it, and gives none.
class Resources {
  public:
    // The first format in AssetFormats order that has a file under the path.
    static Asset Load(const std::string& path);
    // Only formats whose type reads as T; none when only other kinds exist under the path.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return Load(path, &Asset::Accepts<T>).template As<T>();
    }
    static Asset Load(const std::string& path, AssetFormats::TypeFilter filter);

    // Forgets the cached object: the next Load reads the file again. Holders keep theirs.
    static void UnloadAsset(const Asset& asset);
    template <class T>
    static void UnloadAsset(const std::shared_ptr<T>& object) {
        UnloadAsset(Asset(object));
    }
    // On the next frame, forgets every cached resource nothing else holds (also those held
    // only by other unused resources).
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
    // Decodes on the decode worker (DecodeWorker) the textures named by the first of the
    // materials whose file exists, those not loaded yet, so that a frame that loads the
    // material later only takes their pixels: an image decode is one piece of work that no
    // frame can split. A load that comes before the decode is done waits for it.
    static std::shared_ptr<TextureDecodeAhead> DecodeTexturesAhead(
        const std::vector<std::string>& materials);

    // Resources in the cache.
    static size_t cachedCount();
    // Forgets the whole cache (tests, a change of the resources root).
    static void Clear();
};

}  // namespace town::platform
