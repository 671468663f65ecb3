// The format table and the built-in decoders.
#include "platform/engine/resources/AssetFormats.h"

#include "platform/engine/PlaybackTypes.h"
#include "platform/engine/TextResources.h"
#include "platform/engine/resources/AnimationClipReader.h"
#include "platform/engine/resources/MaterialReader.h"
#include "platform/engine/resources/MeshReader.h"
#include "platform/engine/resources/ObjectTemplate.h"
#include "platform/engine/resources/TextAsset.h"

namespace town::platform {

namespace {

// Keeps one ordered table that maps file extensions to a resource type and a decoder, and answers
// lookups by file name. BuiltIn fills it on first use, and Register replaces a row or appends one.
// Order matters twice: ForFile returns the first row whose extension fits, and loaders given a
// path without an extension try the rows from the top. Decoders turn bytes and a context into an
// Asset, and an empty Asset means failure, with the reason in the error string.
std::vector<AssetFormats::Format> BuiltIn() {
    std::vector<AssetFormats::Format> formats;
    // Templates, materials and meshes come before text so that a description is never read as
    // plain text when both exist under one path.
    formats.push_back({".template", typeid(ObjectTemplate),
                       [](std::span<const uint8_t> bytes, const AssetFormats::Context& context,
                          std::string& error) -> Asset {
                           // The view refers to the caller's bytes without copying them, so it is
                           // good only for the duration of this call.
                           std::string_view text(reinterpret_cast<const char*>(bytes.data()),
                                                 bytes.size());
                           // A null pointer from the parser becomes an empty Asset, which is how
                           // the failure reaches the caller.
                           return Asset(ObjectTemplate::Parse(text, context, error), context.path);
                       }});
    formats.push_back({".mat", typeid(Material),
                       [](std::span<const uint8_t> bytes, const AssetFormats::Context& context,
                          std::string& error) -> Asset {
                           return Asset(MaterialReader::Read(bytes, context, error), context.path);
                       }});
    formats.push_back({".mesh", typeid(Mesh),
                       [](std::span<const uint8_t> bytes, const AssetFormats::Context& context,
                          std::string& error) -> Asset {
                           return Asset(MeshReader::Read(bytes, context, error), context.path);
                       }});
    formats.push_back({".anim", typeid(AnimationClip),
                       [](std::span<const uint8_t> bytes, const AssetFormats::Context& context,
                          std::string& error) -> Asset {
                           return Asset(AnimationClipReader::Read(bytes, context, error),
                                        context.path);
                       }});
    formats.push_back({".png", typeid(Texture2D),
                       [](std::span<const uint8_t> bytes, const AssetFormats::Context& context,
                          std::string& error) -> Asset {
                           // The pointer's static type becomes the Asset's type, so it has to
                           // agree with the typeid in this row: filters test the row before
                           // decoding and As tests the Asset afterwards.
                           auto texture = std::make_shared<Texture2D>(0, 0);
                           if (!texture->LoadImage(bytes)) {
                               error = "not a PNG image";
                               return Asset();
                           }
                           texture->name = AssetFormats::NameOf(context.path);
                           return Asset(texture, context.path);
                       }});
    // Clip kinds of the playback components (audio).
    for (auto& format : PlaybackTypes::Formats()) formats.push_back(std::move(format));
    for (const char* extension : TextResources::kExtensions) {
        formats.push_back({extension, typeid(TextAsset),
                           [](std::span<const uint8_t> bytes, const AssetFormats::Context& context,
                              std::string&) -> Asset {
                               // The bytes are copied because the span belongs to the caller,
                               // while the resource may live longer. This decoder reports no
                               // errors, so its error parameter has no name.
                               return Asset(std::make_shared<TextAsset>(
                                                AssetFormats::NameOf(context.path),
                                                std::vector<uint8_t>(bytes.begin(), bytes.end())),
                                            context.path);
                           }});
    }
    return formats;
}

// A function-local static is built on the first call, so Register works even when called during
// the static initialisation of another source file.
std::vector<AssetFormats::Format>& Table() {
    static std::vector<AssetFormats::Format> formats = BuiltIn();
    return formats;
}

// The text must be strictly longer than the tail, so "a.png" matches ".png" but a file named just
// ".png" does not. The comparison is case-sensitive.
bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() > tail.size() && text.substr(text.size() - tail.size()) == tail;
}

}  // namespace

void AssetFormats::Register(std::string extension, std::type_index type, Decoder decoder) {
    // Replacing in place keeps the row's position, so the order in which formats are tried stays
    // the same.
    for (auto& format : Table()) {
        if (format.extension == extension) {
            format.type = type;
            format.decode = std::move(decoder);
            return;
        }
    }
    // Appending may move the table's storage, which invalidates Format pointers obtained earlier
    // from ForFile.
    Table().push_back({std::move(extension), type, std::move(decoder)});
}

const std::vector<AssetFormats::Format>& AssetFormats::All() { return Table(); }

const AssetFormats::Format* AssetFormats::ForFile(std::string_view fileName) {
    // An extension that ends in an earlier one is never reached: with ".json" already in the
    // table, a later ".x.json" loses "a.x.json" to it.
    for (const auto& format : Table()) {
        if (EndsWith(fileName, format.extension)) return &format;
    }
    return nullptr;
}

std::string_view AssetFormats::StripExtension(std::string_view fileName) {
    const Format* format = ForFile(fileName);
    // The result is a view into the argument, so the caller's string must outlive it. "a/b.png"
    // has 7 characters, less 4 for ".png", which leaves "a/b".
    return format ? fileName.substr(0, fileName.size() - format->extension.size()) : fileName;
}

std::string AssetFormats::NameOf(std::string_view path) {
    size_t slash = path.rfind('/');
    // A path without a slash is returned whole, and one that ends in a slash gives an empty name.
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace town::platform
