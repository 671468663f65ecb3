/*
 * Parses, checks and prints dotted versions held as four fixed slots, with unused trailing slots
 * set to a marker. Parse and TryParse share one scanner and differ only in how they report
 * failure.
 */
#include "services/sync/Version.h"

#include <limits>

#include "foundation/Exception.h"

namespace town {

namespace {

// Below every real part, so the defaulted comparison ranks a missing part under 0.
constexpr int32_t kMissing = -1;

void CheckPart(int32_t part) {
    if (part < 0) throw ArgumentException("A version part cannot be negative.");
}

// Fills parts from text; false when text is not a version (overflow tells why).
bool TryParseParts(std::string_view text, std::array<int32_t, 4>& parts, bool& overflow) {
    parts = {kMissing, kMissing, kMissing, kMissing};
    overflow = false;
    size_t count = 0;
    size_t at = 0;
    while (true) {
        // Reached with four parts stored and a dot after them, as in "1.2.3.4.5".
        if (count == parts.size()) return false;
        size_t end = text.find('.', at);
        std::string_view part = text.substr(at, end == std::string_view::npos ? end : end - at);
        // Rejects "", "1..2" and "1.2."; after a final dot, at equals the text's length, which
        // substr accepts and answers with an empty view.
        if (part.empty()) return false;
        int64_t value = 0;
        for (char c : part) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
            // Tested after each digit, so value stays far inside 64 bits however long the part is.
            // 2147483647 passes and 2147483648 overflows; "2147483648x" also counts as overflow,
            // because the scan stops before the x.
            if (value > std::numeric_limits<int32_t>::max()) {
                overflow = true;
                return false;
            }
        }
        parts[count++] = static_cast<int32_t>(value);
        if (end == std::string_view::npos) break;
        at = end + 1;
    }
    // A lone "7" fails here with overflow still false, so Parse reports it as a format error.
    return count >= 2;
}

}  // namespace

Version Version::Parse(std::string_view text) {
    std::array<int32_t, 4> parts;
    bool overflow = false;
    if (!TryParseParts(text, parts, overflow)) {
        std::string message = "Version string '" + std::string(text) + "' is not a valid version.";
        if (overflow) throw OverflowException(message);
        throw FormatException(message);
    }
    return Version(parts);
}

std::optional<Version> Version::TryParse(std::string_view text) {
    std::array<int32_t, 4> parts;
    bool overflow = false;
    if (!TryParseParts(text, parts, overflow)) return std::nullopt;
    return Version(parts);
}

Version::Version(int32_t major, int32_t minor) : parts_{major, minor, kMissing, kMissing} {
    CheckPart(major);
    CheckPart(minor);
}

Version::Version(int32_t major, int32_t minor, int32_t build)
    : parts_{major, minor, build, kMissing} {
    // Stops at three because the fourth slot holds kMissing, which CheckPart would reject.
    for (size_t i = 0; i < 3; ++i) CheckPart(parts_[i]);
}

Version::Version(int32_t major, int32_t minor, int32_t build, int32_t revision)
    : parts_{major, minor, build, revision} {
    for (int32_t part : parts_) CheckPart(part);
}

std::string Version::ToString() const {
    std::string text;
    for (int32_t part : parts_) {
        // Missing parts are only ever at the end, so the first one finishes the text.
        if (part == kMissing) break;
        if (!text.empty()) text += '.';
        text += std::to_string(part);
    }
    return text;
}

}  // namespace town
