/*
 * Paints the atlas textures from their JSON descriptions and writes them as PNG files, together
 * with the materials that use them. WritePlaceholderArt goes through each sheet at each level of
 * detail, and DrawAtlas gives it the encoded picture in memory, painted frame by frame through an
 * IsoCanvas. A picture that fails comes back as empty bytes, which the writing step counts as an
 * error, so the remaining files are still attempted and the final result is false.
 */
#include "app/contentgen/PlaceholderArt.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "app/contentgen/DemoAtlases.h"
#include "app/contentgen/IsoCanvas.h"
#include "app/contentgen/WorldFrames.h"
#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/Value.h"
#include "platform/services/FileSystem.h"

namespace town::contentgen {

namespace {

// A whole number from 0 to 4096 (atlas sizes and places).
int32_t IntAt(const Dictionary& d, std::string_view key) {
    // The range is checked on the 64-bit value, before narrowing could wrap it. The limit also
    // keeps later sums such as x + w, at most 8192, far from overflow.
    const int64_t v = d[key].AsInt64();
    if (v < 0 || v > 4096) throw FormatException("'" + std::string(key) + "' out of range");
    return static_cast<int32_t>(v);
}

// Shader and texture go in as they are, so they must not hold characters that JSON needs escaped.
// Both endings start by closing the quote of mainTexture.
std::string MaterialText(const char* shader, const std::string& texture, bool transparent) {
    return std::string("{\n  \"shader\": \"") + shader + "\",\n  \"mainTexture\": \"" + texture +
           (transparent ? "\",\n  \"renderQueue\": 3000\n}\n" : "\"\n}\n");
}

}  // namespace

// Returns the PNG's bytes, or none when the description cannot be read or is malformed. The scale
// must be at least 1, as it multiplies the image's size.
std::vector<uint8_t> DrawAtlas(const std::filesystem::path& description, int scale) {
    std::optional<std::vector<uint8_t>> bytes =
        platform::FileSystem::ReadAllBytes(description.string());
    if (!bytes) return {};
    try {
        Value root = Json::Parse(
            std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
        const DictPtr atlas = root.AsDictionary();
        const DictPtr size = (*(*atlas)["meta"].AsDictionary())["size"].AsDictionary();
        const int32_t width = IntAt(*size, "w"), height = IntAt(*size, "h");
        Image image(width * scale, height * scale);
        for (const auto& [name, value] : *(*atlas)["frames"].AsDictionary()) {
            const DictPtr frame = (*value.AsDictionary())["frame"].AsDictionary();
            const int32_t x = IntAt(*frame, "x"), y = IntAt(*frame, "y");
            const int32_t w = IntAt(*frame, "w"), h = IntAt(*frame, "h");
            // A frame may end exactly on the border: in an atlas 1024 wide, x 960 with w 64 passes
            // and x 961 throws.
            if (x + w > width || y + h > height)
                throw FormatException("frame '" + name + "' outside the atlas");
            // Frames stay in the description's own units; only the canvas knows the scale, so one
            // drawing serves each texture size.
            IsoCanvas canvas(image, x, y, w, h, scale);
            // A frame no drawing knows stays visible as a plain grey card.
            if (!DrawWorldFrame(canvas, name))
                canvas.Rect(0, 0, static_cast<float>(w), static_cast<float>(h),
                            platform::Color32(150, 150, 150, 255));
        }
        const std::string png = Png(image);
        return std::vector<uint8_t>(png.begin(), png.end());
    } catch (const Exception& e) {
        // One bad frame gives up the whole atlas, so a half-painted picture is never returned.
        std::fprintf(stderr, "contentgen: %s: %s\n", description.string().c_str(), e.what());
        return {};
    }
}

bool WritePlaceholderArt(const std::filesystem::path& content, const std::filesystem::path& out) {
    struct Sheet {
        const char* description;
        const char* name;
        const char* shader;
        bool transparent;
    };
    // clang-format off
    const Sheet sheets[] = {
        {"StreamingAssets/Terrain/terrainsheet.txt", "terrainsheet", "Unlit/Texture",     false},
        {"Resources/Atlases/world.json",             "world",        "Unlit/Transparent", true},
    };
    // The texture of each level: High twice the atlas's pixels, Standard as described; Low
    // shares Standard's texture.
    struct Level { const char* suffix; int scale; const char* texture; };
    // A scale of 0 marks a level without a picture of its own: "_lr2" gets a material only, and
    // that points at the "_lr" texture. Two sheets therefore give four PNG files and six
    // materials.
    const Level levels[] = {
        {"",     2, ""},
        {"_lr",  1, "_lr"},
        {"_lr2", 0, "_lr"},
    };
    // clang-format on
    bool ok = true;
    // Clears ok and carries on when there is nothing to write or the file cannot be written; ok is
    // never set back to true.
    auto write = [&ok](const std::filesystem::path& path, std::span<const uint8_t> bytes) {
        std::filesystem::create_directories(path.parent_path());
        if (bytes.empty() || !platform::FileSystem::WriteFileAtomic(path.string(), bytes)) {
            std::fprintf(stderr, "contentgen: cannot write %s\n", path.string().c_str());
            ok = false;
        }
    };
    for (const Sheet& sheet : sheets) {
        for (const Level& level : levels) {
            const std::string texture = std::string(sheet.name) + level.texture;
            if (level.scale > 0)
                write(out / "Resources/Textures/Atlases" / (texture + ".png"),
                      DrawAtlas(content / sheet.description, level.scale));
            // The material names its texture relative to Resources and without ".png", so this
            // path has to follow the folder the picture is written to above.
            const std::string mat =
                MaterialText(sheet.shader, "Textures/Atlases/" + texture, sheet.transparent);
            write(
                out / "Resources/Materials/lod" / (std::string(sheet.name) + level.suffix + ".mat"),
                std::span(reinterpret_cast<const uint8_t*>(mat.data()), mat.size()));
        }
    }
    return ok;
}

}  // namespace town::contentgen
