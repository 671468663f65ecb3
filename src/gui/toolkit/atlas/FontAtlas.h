// A bitmap font: where each glyph lies in the font page, with offsets, advances, kerning and
// line metrics, read from a BMFont text description with a "letter" key per glyph.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"

namespace town::platform {
class Material;
class TextAsset;
}  // namespace town::platform

namespace town::Quen {

class FontAtlas {
  public:
    enum class DATATYPE { INFO = 0, COMMON = 1, PAGE = 2, CHAR = 3, KERN = 4 };

    struct FontData {
        std::string face;
        int32_t size = 0;
        bool bold = false;
        bool italic = false;
        std::string charset;
        bool unicode = false;
        int32_t stretchH = 0;
        bool smooth = false;
        bool aa = false;
        std::array<int32_t, 4> padding{};
        platform::Vector2 spacing;
        int32_t lineHeight = 0;
        int32_t _base = 0;
        platform::Vector2 scale;
        int32_t pages = 0;
        bool packed = false;
        std::vector<std::string> files;
        int32_t count = 0;
        int32_t kernCount = 0;
    };

    struct CharData {
        int32_t id = 0;
        // The glyph's pixels in the page, y from the top.
        platform::Rect size;
        // (-xoffset, yoffset).
        platform::Vector2 offset;
        int32_t xadvance = 0;
        int32_t page = 0;
        int32_t chnl = 0;
        char16_t letter = 0;
    };

    class SerializedCharData {
      public:
        int32_t id = 0;
        platform::Rect size;
        platform::Vector2 offset;
        int32_t xadvance = 0;
        int32_t page = 0;
        int32_t chnl = 0;
        char16_t letter = 0;

        CharData charData() const { return {id, size, offset, xadvance, page, chnl, letter}; }
    };

    struct KernData {
        KernData() = default;
        KernData(int32_t first_, int32_t second_, int32_t amount_)
            : first(first_), second(second_), amount(amount_) {}
        int32_t first = 0;
        int32_t second = 0;
        int32_t amount = 0;
    };

    struct KernPair {
        int32_t first = 0;
        int32_t second = 0;
        bool operator==(const KernPair&) const = default;
        // first x 63001 + second x 252, wrapping in 32 bits.
        int32_t GetHashCode() const {
            uint32_t h =
                static_cast<uint32_t>(first) * 63001u + static_cast<uint32_t>(second) * 252u;
            return static_cast<int32_t>(h);
        }
        struct Hash {
            size_t operator()(const KernPair& p) const {
                return static_cast<uint32_t>(p.GetHashCode());
            }
        };
    };

    // One tokenised pair: no value, a quoted text, an integer or integers.
    struct FontPair {
        using Value = std::variant<std::monostate, std::string, int32_t, std::vector<int32_t>>;
        std::string key;
        Value value;
    };

    FontAtlas() = default;
    virtual ~FontAtlas() = default;

    std::shared_ptr<platform::TextAsset> fnt;
    std::shared_ptr<platform::Material> material;
    FontData info;
    std::optional<std::unordered_map<KernPair, int32_t, KernPair::Hash>> kernings;
    std::optional<std::unordered_map<char16_t, CharData>> chars;
    std::vector<std::shared_ptr<SerializedCharData>> charArray;
    std::vector<KernData> kernArray;
    KernPair kernSearch;

    // A new atlas of the description. A missing key, a value of the wrong kind or an unquoted
    // value that is not an integer is a FormatException naming the line; nothing is kept.
    static std::unique_ptr<FontAtlas> Load(std::string_view description);
    // Parses fnt (when present and not empty) and takes the header, glyphs and kerning over
    // only when the whole description was read.
    virtual void Load();

    // All zero for a character without a glyph.
    CharData Item(char16_t chr);
    // 0 for a pair not listed.
    int32_t Kerning(int32_t first, int32_t second);
    // The first non-empty page file name.
    std::optional<std::string> filename() const;

    void BuildCharDictionary();
    void BuildKernDictionary();

    // One key=value pair from `line` at `pos` (moved past it); a pair without a key ends the
    // line.
    static std::optional<FontPair> GetKeyValuePair(std::string_view line, size_t& pos,
                                                   std::string& buffer);
};

}  // namespace town::Quen
