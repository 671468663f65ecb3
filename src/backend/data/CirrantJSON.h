// Reads JSON object texts into backend dictionaries; text helpers of the data model's writer.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace town {

class CirrantDictionary;
class CirrantObjectBase;

// The reader is lenient: commas between entries are optional, text after the outermost object
// is ignored, a nested object or list that fails is left out of its parent. Text is UTF-8:
// well-formed sequences pass through, every other byte of a string becomes U+FFFD, and \u
// escapes become UTF-8 (a lone surrogate becomes U+FFFD). Nesting deeper than kMaxDepth, a bad
// number or a bad \u escape fails the whole read.
class CirrantJSON {
  public:
    static constexpr int TOKEN_NONE = 0;
    static constexpr int TOKEN_CURLY_OPEN = 1;
    static constexpr int TOKEN_CURLY_CLOSE = 2;
    static constexpr int TOKEN_SQUARED_OPEN = 3;
    static constexpr int TOKEN_SQUARED_CLOSE = 4;
    static constexpr int TOKEN_COLON = 5;
    static constexpr int TOKEN_COMMA = 6;
    static constexpr int TOKEN_STRING = 7;
    static constexpr int TOKEN_NUMBER = 8;
    static constexpr int TOKEN_TRUE = 9;
    static constexpr int TOKEN_FALSE = 10;
    static constexpr int TOKEN_NULL = 11;

    // Objects and lists nested deeper than this fail the read.
    static constexpr int kMaxDepth = 512;

    // Null for a null text. Otherwise parses the object at the start of the text into target
    // (a new dictionary when null) and returns it, or null when the text is malformed; the
    // target keeps the entries added before the failure.
    static std::shared_ptr<CirrantDictionary> jsonDecode(std::optional<std::string_view> text,
                                                         std::shared_ptr<CirrantDictionary> target);
    // The same for bytes, which are read as UTF-8 text.
    static std::shared_ptr<CirrantDictionary> jsonDecode(
        std::optional<std::span<const uint8_t>> bytes, std::shared_ptr<CirrantDictionary> target);
    // Parses into target in place; false when the text is malformed.
    static bool DecodeInto(std::string_view text, CirrantDictionary& target);

    // The node's JSON text through AppendJson, written into a reused buffer so that a large
    // text is allocated once, at its size.
    static std::string Write(const CirrantObjectBase& node);
    // Appends text as a JSON string: quoted, with ", \ and control characters escaped.
    static void AppendString(std::string& out, std::string_view text);
    // Appends a number in general form with up to 15 significant digits ("2.5", "3", "1E+20",
    // "1E-05"); null for infinity and NaN, which JSON cannot hold.
    static void AppendFloat(std::string& out, double value);
    // The number's text as AppendFloat writes it; "NaN", "Infinity" or "-Infinity" when not
    // finite.
    static std::string FloatText(double value);
};

}  // namespace town
