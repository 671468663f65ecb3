/*
 * Formats an integer by turning its magnitude into decimal digits and inserting a separator
 * between groups of three. Format without a locale passes the device's one on, and the other
 * overload asks Separator for the text to insert. Separator tries language and region together
 * first, then the language alone, and ends with a comma.
 */
#include "gui/toolkit/localization/GroupedNumber.h"

#include <array>
#include <string>
#include <utility>

#include "platform/services/DeviceFacts.h"
#include "platform/services/SystemLocale.h"

namespace town {

namespace {

// UTF-8 bytes, so a separator may take several chars; it is appended whole, not as one char.
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
constexpr std::string_view kNarrowNoBreakSpace = "\xE2\x80\xAF";

// Languages whose thousands are not grouped with a comma; region exceptions come first.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kRegions{{
    {"de-ch", "\xE2\x80\x99"},
    {"it-ch", "\xE2\x80\x99"},
    {"fr-ch", "\xE2\x80\x99"},
    {"es-mx", ","},
    {"pt-pt", kNoBreakSpace},
}};
constexpr std::array<std::pair<std::string_view, std::string_view>, 23> kLanguages{{
    {"de", "."},           {"es", "."},
    {"it", "."},           {"nl", "."},
    {"pt", "."},           {"da", "."},
    {"id", "."},           {"tr", "."},
    {"el", "."},           {"ro", "."},
    {"sl", "."},           {"hr", "."},
    {"vi", "."},           {"fr", kNarrowNoBreakSpace},
    {"ru", kNoBreakSpace}, {"uk", kNoBreakSpace},
    {"pl", kNoBreakSpace}, {"cs", kNoBreakSpace},
    {"sk", kNoBreakSpace}, {"sv", kNoBreakSpace},
    {"fi", kNoBreakSpace}, {"nb", kNoBreakSpace},
    {"no", kNoBreakSpace},
}};

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

// The view returned refers to a string literal, so it stays valid after the locale argument is
// gone.
std::string_view GroupedNumber::Separator(std::string_view locale) {
    const std::string text(locale);
    const std::string language = Lower(platform::SystemLocale::LanguagePart(text));
    const std::string region = Lower(platform::SystemLocale::RegionPart(text));
    const std::string both = language + "-" + region;
    // Regions must be tried before languages: "de-ch" found by its language alone would get the
    // "." of "de".
    for (const auto& [name, separator] : kRegions)
        if (both == name) return separator;
    for (const auto& [name, separator] : kLanguages)
        if (language == name) return separator;
    return ",";
}

std::string GroupedNumber::Format(int64_t value) {
    return Format(value, platform::DeviceFacts::Locale());
}

std::string GroupedNumber::Format(int64_t value, std::string_view locale) {
    // The magnitude as unsigned, so the lowest value has one too.
    const bool negative = value < 0;
    uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    const std::string_view separator = Separator(locale);
    std::string text = negative ? "-" : "";
    for (size_t i = 0; i < digits.size(); ++i) {
        // Counts the digits still to come: 12345 has five, so at i = 2 three are left and the
        // separator goes in before the 3. The i > 0 test keeps 123 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) text += separator;
        text += digits[i];
    }
    return text;
}

}  // namespace town
