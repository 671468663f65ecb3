/*
 * Turns the five predefined XML entities back into characters, one whole-text pass per entity.
 */
#include "gui/toolkit/localization/StringExtensions.h"

namespace town {

namespace {

// Builds the result in a second string, so inserted text is not searched again within a pass. from
// must not be empty, or start would not advance.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::string out;
    size_t start = 0;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
        out.append(text, start, at - start);
        out.append(to);
        start = at + from.size();
    }
    // No match was found, so text is left untouched.
    if (start == 0) return;
    out.append(text, start, std::string::npos);
    text = std::move(out);
}

}  // namespace

std::string StringExtensions::UnescapeXML(std::string_view s) {
    std::string text(s);
    ReplaceAll(text, "&apos;", "'");
    ReplaceAll(text, "&quot;", "\"");
    ReplaceAll(text, "&gt;", ">");
    ReplaceAll(text, "&lt;", "<");
    ReplaceAll(text, "&amp;", "&");
    return text;
}

}  // namespace town
