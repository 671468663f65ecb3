/*
 * Writes text as JSON string literals, copying plain runs whole and escaping the single bytes
 * between them, and checks UTF-8 through simdjson.
 */
#include "platform/services/JsonText.h"

#include <simdjson.h>

namespace town::platform {

// Bytes are compared as unsigned, so those of multi-byte UTF-8 characters, 0x80 and up, pass
// through unchanged; as negative chars they would be taken for control characters.
void JsonText::AppendQuoted(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        // Plain runs go in one append.
        const char* run = p;
        while (p < end && static_cast<unsigned char>(*p) >= 0x20 && *p != '"' && *p != '\\') ++p;
        out.append(run, static_cast<size_t>(p - run));
        // The text ended inside a plain run, so there is no byte left to escape.
        if (p == end) break;
        const char c = *p++;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default: {
                const char escape[] = {'\\', 'u', '0', '0', kHex[(c >> 4) & 0xF], kHex[c & 0xF]};
                out.append(escape, sizeof escape);
                break;
            }
        }
    }
    out += '"';
}

std::string JsonText::Quoted(std::string_view text) {
    std::string out;
    AppendQuoted(out, text);
    return out;
}

bool JsonText::IsValidUtf8(std::string_view text) {
    // AppendQuoted does not make this check itself; callers with unchecked text run it first.
    return simdjson::validate_utf8(text.data(), text.size());
}

}  // namespace town::platform
