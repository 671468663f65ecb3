#include "app/contentgen/PlaceholderArt.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/Dictionary.h"
#include "foundation/Exception.h"
#include "foundation/Json.h"
#include "foundation/Value.h"
#include "platform/engine/Color.h"
#include "platform/engine/Texture2D.h"
#include "platform/services/FileSystem.h"

namespace town::contentgen {

namespace {

using platform::Color;

// The colour of a frame by the start of its name: a readable one per kind, grey for the rest.
// clang-format off
struct Kind { std::string_view prefix; Color color; };
constexpr Kind kKinds[] = {
    {"grass",            Color(0.42f, 0.68f, 0.30f)},
    {"path",             Color(0.80f, 0.68f, 0.46f)},
    {"disabled_terrain", Color(0.45f, 0.45f, 0.50f)},
    {"RealtySign",       Color(0.95f, 0.80f, 0.20f)},
    {"dropshadow",       Color(0.00f, 0.00f, 0.00f, 0.35f)},
    {"Scaffold",         Color(0.70f, 0.50f, 0.30f)},
    {"Fence",            Color(0.55f, 0.35f, 0.20f)},
    {"IconMoney",        Color(0.95f, 0.75f, 0.10f)},
    {"IconXP",           Color(0.30f, 0.60f, 0.95f)},
    {"IconGlimmerDrop",  Color(0.70f, 0.40f, 0.90f)},
    {"IconGems",         Color(0.20f, 0.85f, 0.75f)},
    {"IconBread",        Color(0.85f, 0.60f, 0.30f)},
    {"IconApple",        Color(0.90f, 0.20f, 0.20f)},
};
// clang-format on

Color KindColor(std::string_view frameName) {
    for (const Kind& k : kKinds) {
        if (frameName.substr(0, k.prefix.size()) == k.prefix) return k.color;
    }
    return Color(0.6f, 0.6f, 0.6f);
}

// A whole number from 0 to 4096 (atlas sizes and places).
int32_t IntAt(const Dictionary& d, std::string_view key) {
    const int64_t v = d[key].AsInt64();
    if (v < 0 || v > 4096) throw FormatException("'" + std::string(key) + "' out of range");
    return static_cast<int32_t>(v);
}

}  // namespace

std::vector<uint8_t> DrawAtlas(const std::filesystem::path& description) {
    std::optional<std::vector<uint8_t>> bytes =
        platform::FileSystem::ReadAllBytes(description.string());
    if (!bytes) return {};
    try {
        Value root = Json::Parse(
            std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
        const DictPtr atlas = root.AsDictionary();
        const DictPtr size = (*(*atlas)["meta"].AsDictionary())["size"].AsDictionary();
        const int32_t width = IntAt(*size, "w"), height = IntAt(*size, "h");
        platform::Texture2D texture(width, height, platform::TextureFormat::RGBA32, false);
        for (const auto& [name, value] : *(*atlas)["frames"].AsDictionary()) {
            const DictPtr frame = (*value.AsDictionary())["frame"].AsDictionary();
            const int32_t x = IntAt(*frame, "x"), y = IntAt(*frame, "y");
            const int32_t w = IntAt(*frame, "w"), h = IntAt(*frame, "h");
            const Color fill = KindColor(name);
            const Color edge(fill.r * 0.6f, fill.g * 0.6f, fill.b * 0.6f, fill.a);
            for (int32_t row = 0; row < h; ++row) {
                for (int32_t col = 0; col < w; ++col) {
                    const bool border = row == 0 || col == 0 || row == h - 1 || col == w - 1;
                    // Frame rows count down from the top; the texture's count up.
                    texture.SetPixel(x + col, height - 1 - (y + row), border ? edge : fill);
                }
            }
        }
        return texture.EncodeToPNG();
    } catch (const Exception& e) {
        std::fprintf(stderr, "contentgen: %s: %s\n", description.string().c_str(), e.what());
        return {};
    }
}

bool WritePlaceholderArt(const std::filesystem::path& content, const std::filesystem::path& out) {
    struct Sheet {
        const char* description;
        const char* image;
    };
    const Sheet sheets[] = {
        {"StreamingAssets/Terrain/terrainsheet.txt", "Resources/Textures/Atlases/terrainsheet.png"},
        {"Resources/Atlases/world.json", "Resources/Textures/Atlases/world.png"},
    };
    bool ok = true;
    for (const Sheet& sheet : sheets) {
        std::vector<uint8_t> png = DrawAtlas(content / sheet.description);
        const auto path = out / sheet.image;
        std::filesystem::create_directories(path.parent_path());
        if (png.empty() || !platform::FileSystem::WriteFileAtomic(path.string(), png)) {
            std::fprintf(stderr, "contentgen: cannot draw %s from %s\n", path.string().c_str(),
                         sheet.description);
            ok = false;
        }
    }
    return ok;
}

}  // namespace town::contentgen
