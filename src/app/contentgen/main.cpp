// Writes the demo localisation, font, GUI atlas and placeholder art content: language settings
// and sheets, bitmap-font descriptions and their page images, the button atlases with their
// descriptions and materials, stand-alone textures and portraits, the main view template, the
// demo widget and screen templates, and the terrain sheet and world atlas images over their
// frame descriptions, all drawn from the generator's own tables and shapes; the placeholder
// screen effects and menu sounds with their rows in the effects and sound tables; and the tables
// the loopback backend peer answers from; and the placeholder resident rig (skeletons, skinned
// body, clips, events, costume materials and props); and the first-run tutorial quest.
//   contentgen [--out FOLDER]   (default: the repository's content folder)
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/contentgen/BillingProducts.h"
#include "app/contentgen/DemoAtlases.h"
#include "app/contentgen/DemoGuidedTour.h"
#include "app/contentgen/DemoPeerTables.h"
#include "app/contentgen/DemoScreenEffects.h"
#include "app/contentgen/DemoTexts.h"
#include "app/contentgen/DemoTones.h"
#include "app/contentgen/DemoTutorial.h"
#include "app/contentgen/DotGlyphs.h"
#include "app/contentgen/FriendTown.h"
#include "app/contentgen/PlaceholderArt.h"
#include "app/contentgen/PointerArt.h"
#include "app/contentgen/ResidentRig.h"
#include "app/contentgen/ScreenMaskArt.h"
#include "foundation/Utf16.h"
#include "platform/engine/Color.h"
#include "platform/engine/ImmediateGUI.h"
#include "platform/engine/Texture2D.h"
#include "platform/services/FileSystem.h"

namespace {

using town::contentgen::Glyph;

bool Write(const std::filesystem::path& path, std::string_view text) {
    std::filesystem::create_directories(path.parent_path());
    std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    if (town::platform::FileSystem::WriteFileAtomic(path.string(), bytes)) return true;
    std::fprintf(stderr, "contentgen: cannot write %s\n", path.string().c_str());
    return false;
}

std::string EscapeXml(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

bool WriteLanguages(const std::filesystem::path& out) {
    const auto folder = out / "Resources/Languages";
    const char* settings =
        "{\"sheetTitles\": [\"Sheet1\"], \"useSystemLanguagePerDefault\": true, "
        "\"defaultLangCode\": \"EN\"}\n";
    bool ok = Write(folder / "LocalizationSettings.json", settings) &&
              Write(folder / "BackupLocalizationSettings.json", settings);
    for (const auto& language : town::contentgen::DemoLanguages()) {
        std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<entries>\n";
        for (const auto& [key, text] : language.entries) {
            xml += "  <entry name=\"" + EscapeXml(key) + "\">" + EscapeXml(text) + "</entry>\n";
        }
        xml += "</entries>\n";
        ok = Write(folder / (std::string(language.code) + "_Sheet1.xml"), xml) && ok;
    }
    return ok;
}

struct FontSpec {
    const char* name;
    bool cyrillic;
    int size;  // nominal pixel size
    int dot;   // pixels a dot
};

std::vector<char32_t> Characters(bool cyrillic) {
    std::vector<char32_t> chars;
    for (char32_t c = 32; c < 127; ++c) chars.push_back(c);
    if (cyrillic) {
        for (char32_t c = U'А'; c <= U'я'; ++c) chars.push_back(c);
        chars.push_back(U'Ё');
        chars.push_back(U'ё');
    } else {
        for (char32_t c : std::u32string_view(U"ÄÖÜäöüßáéíóúñÑÉ¿¡")) chars.push_back(c);
    }
    std::vector<char32_t> drawn;
    for (char32_t c : chars) {
        if (town::contentgen::GlyphFor(c)) drawn.push_back(c);
    }
    return drawn;
}

int NextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p *= 2;
    return p;
}

std::string LetterText(char32_t c) {
    if (c == U' ') return "space";
    // Inside the quotes a quote not followed by a blank is a literal one, so the quote's letter
    // reads """.
    std::string text;
    town::Utf16::AppendUtf8(text, c);
    return text;
}

// Pairs that close up in most faces: (left, right, amount in dots x -1).
// clang-format off
constexpr std::pair<char32_t, char32_t> kKernPairs[] = {
    {U'A', U'V'}, {U'V', U'A'}, {U'A', U'T'}, {U'T', U'A'}, {U'L', U'T'}, {U'T', U'o'},
    {U'Y', U'o'}, {U'F', U'.'}, {U'P', U'.'}, {U'Г', U'а'}, {U'Т', U'о'}, {U'У', U'.'},
};
// clang-format on

// Paints a glyph white with its top left at (x, y), y counting rows down from the top.
void PaintGlyph(town::platform::Texture2D& texture, const Glyph& glyph, int x, int y, int dot) {
    for (int row = 0; row < 7; ++row) {
        for (int col = 0; col < 5; ++col) {
            if (glyph[static_cast<size_t>(row)][static_cast<size_t>(col)] != '#') continue;
            for (int dy = 0; dy < dot; ++dy) {
                for (int dx = 0; dx < dot; ++dx) {
                    // The texture's y counts up.
                    const int py = y + row * dot + dy;
                    texture.SetPixel(x + col * dot + dx, texture.height() - 1 - py,
                                     town::platform::Color(1, 1, 1, 1));
                }
            }
        }
    }
}

// The immediate-mode GUI's glyph sheet, laid out as ImmediateGUI gives it.
bool WriteImmediateGlyphs(const std::filesystem::path& out) {
    using town::platform::ImmediateGUI;
    const int cell = ImmediateGUI::kGlyphCell;
    town::platform::Texture2D texture(ImmediateGUI::kGlyphColumns * cell,
                                      ImmediateGUI::kGlyphRows * cell,
                                      town::platform::TextureFormat::RGBA32, false);
    for (char c = ImmediateGUI::kFirstGlyph; c <= ImmediateGUI::kLastGlyph; ++c) {
        const int index = c - ImmediateGUI::kFirstGlyph;
        const std::optional<Glyph> glyph = town::contentgen::GlyphFor(static_cast<char32_t>(c));
        if (glyph)
            PaintGlyph(texture, *glyph, (index % ImmediateGUI::kGlyphColumns) * cell,
                       (index / ImmediateGUI::kGlyphColumns) * cell, 1);
    }
    const std::vector<uint8_t> png = texture.EncodeToPNG();
    return Write(out / "Resources" / (std::string(ImmediateGUI::kGlyphSheet) + ".png"),
                 std::string(png.begin(), png.end()));
}

// Also hands the page image to the button atlas, which carries every font page.
bool WriteFont(const std::filesystem::path& out, const FontSpec& spec,
               std::vector<town::contentgen::NamedImage>& pages) {
    const std::vector<char32_t> chars = Characters(spec.cyrillic);
    const int glyphW = 5 * spec.dot;
    const int glyphH = 7 * spec.dot;
    const int cellW = glyphW + 2;
    const int cellH = glyphH + 2;
    const int columns = 16;
    const int rows = static_cast<int>((chars.size() + columns - 1) / columns);
    const int width = NextPowerOfTwo(columns * cellW);
    const int height = NextPowerOfTwo(rows * cellH);
    const int lineHeight = glyphH + 2 * spec.dot;
    const int size = spec.size;
    // The page is named as labels look pages up: font name, "-", point size, ".png".
    const std::string page = std::string(spec.name) + ".png";

    town::platform::Texture2D texture(width, height, town::platform::TextureFormat::RGBA32, false);
    std::string text =
        "info face=\"Town Dots\" size=" + std::to_string(size) +
        " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=0 aa=1 padding=0,0,0,0 "
        "spacing=1,1\n"
        "common lineHeight=" +
        std::to_string(lineHeight) + " base=" + std::to_string(glyphH) +
        " scaleW=" + std::to_string(width) + " scaleH=" + std::to_string(height) +
        " pages=1 packed=0\n"
        "page id=0 file=\"" +
        page +
        "\"\n"
        "chars count=" +
        std::to_string(chars.size()) + "\n";
    for (size_t i = 0; i < chars.size(); ++i) {
        const int x = static_cast<int>(i % columns) * cellW + 1;
        const int y = static_cast<int>(i / columns) * cellH + 1;
        PaintGlyph(texture, *town::contentgen::GlyphFor(chars[i]), x, y, spec.dot);
        const bool blank = chars[i] == U' ';
        text += "char id=" + std::to_string(static_cast<uint32_t>(chars[i])) +
                " x=" + std::to_string(blank ? 0 : x) + " y=" + std::to_string(blank ? 0 : y) +
                " width=" + std::to_string(blank ? 0 : glyphW) +
                " height=" + std::to_string(blank ? 0 : glyphH) +
                " xoffset=0 yoffset=" + std::to_string(blank ? glyphH : spec.dot) +
                " xadvance=" + std::to_string(glyphW + spec.dot) + " page=0 chnl=15 letter=\"" +
                LetterText(chars[i]) + "\"\n";
    }
    std::vector<std::string> kernings;
    for (const auto& [first, second] : kKernPairs) {
        auto has = [&](char32_t c) {
            return std::find(chars.begin(), chars.end(), c) != chars.end();
        };
        if (!has(first) || !has(second)) continue;
        kernings.push_back("kerning first=" + std::to_string(static_cast<uint32_t>(first)) +
                           " second=" + std::to_string(static_cast<uint32_t>(second)) +
                           " amount=-" + std::to_string(spec.dot) + "\n");
    }
    text += "kernings count=" + std::to_string(kernings.size()) + "\n";
    for (const auto& k : kernings) text += k;

    town::contentgen::Image pageImage(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) pageImage.At(x, height - 1 - y) = texture.GetPixel32(x, y);
    }
    pages.push_back({page, std::move(pageImage)});
    std::vector<uint8_t> png = texture.EncodeToPNG();
    std::string pngText(png.begin(), png.end());
    return Write(out / "Resources/Fonts" / (std::string(spec.name) + ".txt"), text) &&
           Write(out / "Resources/Textures/Fonts" / page, pngText);
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out = std::filesystem::path(TOWN_SOURCE_DIR) / "content";
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else {
            std::fprintf(stderr, "usage: contentgen [--out FOLDER]\n");
            return 2;
        }
    }
    const FontSpec fonts[] = {
        {"main-16", false, 16, 2},
        {"main-24", false, 24, 3},
        {"cyrillic-16", true, 16, 2},
        {"cyrillic-24", true, 24, 3},
    };
    bool ok = WriteLanguages(out);
    ok = town::contentgen::WritePlaceholderArt(std::filesystem::path(TOWN_SOURCE_DIR) / "content",
                                               out) &&
         ok;
    std::vector<town::contentgen::NamedImage> pages;
    for (const FontSpec& font : fonts) ok = WriteFont(out, font, pages) && ok;
    ok = town::contentgen::WriteDemoAtlases(out, pages, Write) && ok;
    ok = WriteImmediateGlyphs(out) && ok;
    ok = town::contentgen::WriteDemoPeerTables(out, Write) && ok;
    ok = town::contentgen::WriteBillingProducts(out, Write) && ok;
    ok = town::contentgen::WriteFriendTown(out, Write) && ok;
    ok = town::contentgen::WriteDefaultPark(out, Write) && ok;
    ok = town::contentgen::WriteScreenMaskArt(out, Write) && ok;
    ok = town::contentgen::WritePointerArt(out, Write) && ok;
    ok = town::contentgen::WriteDemoScreenEffects(
             std::filesystem::path(TOWN_SOURCE_DIR) / "content", out, Write) &&
         ok;
    ok = town::contentgen::WriteResidentRig(out, Write) && ok;
    ok = town::contentgen::WriteDemoTutorial(out, Write) && ok;
    ok = town::contentgen::WriteDemoGuidedTour(out, Write) && ok;
    ok = town::contentgen::WriteDemoTones(std::filesystem::path(TOWN_SOURCE_DIR) / "content", out,
                                          Write) &&
         ok;
    return ok ? 0 : 1;
}
