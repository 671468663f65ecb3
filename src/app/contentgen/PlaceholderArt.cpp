#include "app/contentgen/PlaceholderArt.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/contentgen/DotGlyphs.h"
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
// The frames of world objects carry their name as a label. The first matching row wins, so a
// longer name comes before a shorter one it starts with.
// clang-format off
struct Kind { std::string_view prefix; Color color; bool labelled; };
constexpr Color kBuilding(0.80f, 0.38f, 0.30f);
constexpr Color kDecoration(0.35f, 0.58f, 0.85f);
constexpr Color kResident(0.96f, 0.60f, 0.74f);
constexpr Color kDebris(0.52f, 0.50f, 0.47f);
constexpr Kind kKinds[] = {
    {"grass",            Color(0.42f, 0.68f, 0.30f), false},
    {"path",             Color(0.80f, 0.68f, 0.46f), false},
    {"disabled_terrain", Color(0.45f, 0.45f, 0.50f), false},
    {"RealtySign",       Color(0.95f, 0.80f, 0.20f), false},
    {"dropshadow",       Color(0.00f, 0.00f, 0.00f, 0.35f), false},
    {"Scaffold",         Color(0.70f, 0.50f, 0.30f), false},
    {"Fence",            Color(0.55f, 0.35f, 0.20f), false},
    {"IconMoney",        Color(0.95f, 0.75f, 0.10f), false},
    {"IconXP",           Color(0.30f, 0.60f, 0.95f), false},
    {"IconGlimmerDrop",  Color(0.70f, 0.40f, 0.90f), false},
    {"IconGems",         Color(0.20f, 0.85f, 0.75f), false},
    {"IconBread",        Color(0.85f, 0.60f, 0.30f), false},
    {"IconApple",        Color(0.90f, 0.20f, 0.20f), false},
    {"RecipeIcon",       Color(0.98f, 0.95f, 0.86f), false},
    {"House",            kBuilding,                  true},
    {"Bakery",           kBuilding,                  true},
    {"Cottage",          kBuilding,                  true},
    {"Oven",             Color(0.62f, 0.32f, 0.58f), true},
    {"AppleTree",        kDecoration,                true},
    {"Bench",            kDecoration,                true},
    {"FlowerBed",        kDecoration,                true},
    {"Gardener",         kResident,                  true},
    {"Baker",            kResident,                  true},
    {"Builder",          Color(1.00f, 0.62f, 0.18f), true},
    {"Rock",             kDebris,                    true},
    {"Weeds",            kDebris,                    true},
    {"OldWell",          Color(0.56f, 0.42f, 0.78f), true},
    {"BuriedChest",      Color(0.66f, 0.46f, 0.16f), true},
    {"ThoughtBubble",    Color(0.97f, 0.97f, 0.97f), false},
};
// clang-format on

const Kind* KindOf(std::string_view frameName) {
    for (const Kind& k : kKinds) {
        if (frameName.substr(0, k.prefix.size()) == k.prefix) return &k;
    }
    return nullptr;
}

// "AppleTree.png" reads "Apple Tree": the name without its extension, a blank before each
// capital inside it.
std::string LabelOf(std::string_view frameName) {
    std::string_view base = frameName.substr(0, frameName.rfind('.'));
    std::string label;
    for (size_t i = 0; i < base.size(); ++i) {
        if (i > 0 && base[i] >= 'A' && base[i] <= 'Z') label += ' ';
        label += base[i];
    }
    return label;
}

// Draws the label centred in the frame in the demo font's dots: two pixels a dot when it fits,
// else one; the words on one line when they fit, else a word a line; what still overflows is
// cut at the frame's edge.
void DrawLabel(platform::Texture2D& texture, int32_t x, int32_t y, int32_t w, int32_t h,
               const std::string& label) {
    constexpr int32_t kAdvance = 6;  // dots a letter, the gap included
    constexpr int32_t kLine = 9;     // dots a line, the gap included
    std::vector<std::string> lines{label};
    auto widest = [&lines] {
        size_t n = 0;
        for (const std::string& line : lines) n = std::max(n, line.size());
        return static_cast<int32_t>(n) * kAdvance - 1;
    };
    int32_t dot = 2;
    if (widest() * dot > w - 4) dot = 1;
    if (widest() * dot > w - 4) {
        lines.clear();
        size_t start = 0;
        while (start <= label.size()) {
            size_t end = label.find(' ', start);
            if (end == std::string::npos) end = label.size();
            lines.push_back(label.substr(start, end - start));
            start = end + 1;
        }
        dot = widest() * 2 <= w - 4 && static_cast<int32_t>(lines.size()) * kLine * 2 <= h ? 2 : 1;
    }
    const Color ink(0.12f, 0.11f, 0.16f);
    const int32_t top = y + (h - (static_cast<int32_t>(lines.size()) * kLine - 2) * dot) / 2;
    const int32_t textureHeight = texture.height();
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        const int32_t left = x + (w - (static_cast<int32_t>(line.size()) * kAdvance - 1) * dot) / 2;
        for (size_t c = 0; c < line.size(); ++c) {
            const std::optional<Glyph> glyph = GlyphFor(static_cast<unsigned char>(line[c]));
            if (!glyph) continue;
            for (int32_t row = 0; row < 7; ++row) {
                for (int32_t col = 0; col < 5; ++col) {
                    if ((*glyph)[static_cast<size_t>(row)][static_cast<size_t>(col)] != '#')
                        continue;
                    for (int32_t d = 0; d < dot * dot; ++d) {
                        const int32_t px =
                            left + (static_cast<int32_t>(c) * kAdvance + col) * dot + d % dot;
                        const int32_t py =
                            top + (static_cast<int32_t>(n) * kLine + row) * dot + d / dot;
                        if (px <= x || px >= x + w - 1 || py <= y || py >= y + h - 1) continue;
                        texture.SetPixel(px, textureHeight - 1 - py, ink);
                    }
                }
            }
        }
    }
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
            const Kind* kind = KindOf(name);
            const Color fill = kind ? kind->color : Color(0.6f, 0.6f, 0.6f);
            const Color edge(fill.r * 0.6f, fill.g * 0.6f, fill.b * 0.6f, fill.a);
            for (int32_t row = 0; row < h; ++row) {
                for (int32_t col = 0; col < w; ++col) {
                    const bool border = row == 0 || col == 0 || row == h - 1 || col == w - 1;
                    // Frame rows count down from the top; the texture's count up.
                    texture.SetPixel(x + col, height - 1 - (y + row), border ? edge : fill);
                }
            }
            if (kind && kind->labelled) DrawLabel(texture, x, y, w, h, LabelOf(name));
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
