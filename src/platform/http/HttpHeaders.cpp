/*
 * Checks headers as they are added and keeps them in a plain list, so order, spelling and
 * duplicates survive and a lookup walks every entry.
 */
#include "platform/http/HttpHeaders.h"

namespace town::platform {

namespace {

// RFC 9110 token characters.
bool IsTokenChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

}  // namespace

bool HttpHeaders::Add(std::string_view name, std::string_view value) {
    if (name.empty()) return false;
    for (char c : name)
        if (!IsTokenChar(c)) return false;
    // The explicit length 3 keeps the NUL in the searched set; a plain literal would end there and
    // leave only CR and LF.
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos) return false;
    entries_.emplace_back(std::string(name), std::string(value));
    return true;
}

std::optional<std::string> HttpHeaders::Get(std::string_view name) const {
    std::optional<std::string> found;
    for (const auto& [key, value] : entries_) {
        if (!SameName(key, name)) continue;
        // Tests for an earlier match, not for earlier text, so an empty first value still counts:
        // "" then "b" gives ", b".
        if (found) {
            found->append(", ");
            found->append(value);
        } else {
            found = value;
        }
    }
    return found;
}

}  // namespace town::platform
