/*
 * Reads a date text from left to right with one shared position that the two helpers advance, then
 * checks the ranges and turns the calendar date into a day count. The time, its seconds, their
 * fraction and the closing 'Z' are each optional, but a part that has begun must be complete. The
 * ranges are checked only after the whole text has matched.
 */
#include "foundation/UtcDateText.h"

#include <cctype>
#include <chrono>

namespace town {

namespace {

// Reads exactly `width` digits at pos.
bool Digits(std::string_view text, size_t& pos, size_t width, int& out) {
    if (pos + width > text.size()) return false;
    int value = 0;
    for (size_t i = 0; i < width; ++i) {
        const char c = text[pos + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    // The position and the result change only on success.
    pos += width;
    out = value;
    return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

std::optional<int64_t> UtcDateText::Parse(std::string_view text) {
    size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!Digits(text, pos, 4, year) || !Expect(text, pos, '-') || !Digits(text, pos, 2, month) ||
        !Expect(text, pos, '-') || !Digits(text, pos, 2, day))
        return std::nullopt;
    int64_t roundUp = 0;
    if (pos < text.size() && (text[pos] == ' ' || text[pos] == 'T')) {
        ++pos;
        if (!Digits(text, pos, 2, hour) || !Expect(text, pos, ':') || !Digits(text, pos, 2, minute))
            return std::nullopt;
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            if (!Digits(text, pos, 2, second)) return std::nullopt;
            if (pos < text.size() && text[pos] == '.') {
                ++pos;
                const size_t start = pos;
                while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])))
                    ++pos;
                // A dot needs at least one digit after it.
                if (pos == start) return std::nullopt;
                // Half to even: above half rounds up; exactly half rounds to an even second.
                const std::string_view digits = text.substr(start, pos - start);
                const bool aboveHalf =
                    digits[0] > '5' || (digits[0] == '5' && digits.substr(1).find_first_not_of(
                                                                '0') != std::string_view::npos);
                const bool half = digits[0] == '5' && !aboveHalf;
                // "12.5" stays at 12, "13.5" becomes 14 and "12.501" becomes 13.
                roundUp = aboveHalf || (half && second % 2 == 1) ? 1 : 0;
            }
        }
    }
    if (pos < text.size() && text[pos] == 'Z') ++pos;
    // Anything left over, such as a second space or a numeric zone offset, refuses the whole text.
    if (pos != text.size()) return std::nullopt;
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{year},
                                           std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    // Refuses dates the calendar lacks, such as month 13 or 30 February.
    if (!date.ok()) return std::nullopt;
    const int64_t days = std::chrono::sys_days{date}.time_since_epoch().count();
    // The round-up is added to the total, not to the seconds field, so 23:59:59.6 carries into
    // midnight of the next day. "1970-01-02 00:00:01" gives 86400 + 1 = 86401.
    return days * 86400 + hour * 3600 + minute * 60 + second + roundUp;
}

}  // namespace town
