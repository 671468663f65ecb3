// How resource files of each kind are read: file extension -> resource type and decoder.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/engine/resources/Asset.h"

namespace town::platform {

// The built-in kinds: text (".txt", ".bytes", ".json", ".csv" as TextResources knows them),
// textures (".png"), materials (".mat"), meshes (".mesh"), animation clips (".anim"), audio
// clips (".audio", PlaybackTypes) and object templates (".template").
// Other kinds (clips) register their own extension and decoder.
class AssetFormats {
  public:
    // Whether a resource made as a type can be read as the type a caller asks for.
    using TypeFilter = bool (*)(std::type_index made);

    // What a decoder gets besides the bytes: the resource path it reads (without extension) and
    // a way to load the resources it refers to (a bundle's own entries first, then the built-in
    // resources).
    struct Context {
        std::string path;
        std::function<Asset(const std::string& path, TypeFilter filter)> load;

        // A referenced resource of type T; none (logged by the loader) when missing.
        template <class T>
        std::shared_ptr<T> Load(const std::string& reference) const {
            return load ? load(reference, &Asset::Accepts<T>).template As<T>() : nullptr;
        }
    };
    // The resource, or none with `error` set to why the bytes are bad.
    using Decoder = std::function<Asset(std::span<const uint8_t> bytes, const Context& context,
                                        std::string& error)>;

    struct Format {
        std::string extension;  // with its dot
        std::type_index type;
        Decoder decode;
    };

    // Adds a format, or replaces the one with the same extension.
    static void Register(std::string extension, std::type_index type, Decoder decoder);
    // Every format, in the order the loaders try them for one path.
    static const std::vector<Format>& All();
    // The format of a file name by its extension; null when none matches.
    static const Format* ForFile(std::string_view fileName);
    // The file name without the extension of its format (unchanged when it has none).
    static std::string_view StripExtension(std::string_view fileName);
    // The last part of a resource path ("Textures/GUI/arrow" -> "arrow").
    static std::string NameOf(std::string_view path);
};

}  // namespace town::platform
