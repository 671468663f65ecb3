// The date-time text of the dated sheets (micro events, community events), read as UTC.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace town {

class UtcDateText {
  public:
    UtcDateText() = delete;

    // Whole seconds since the epoch of a UTC date: "yyyy-MM-dd", optionally " HH:mm" or
    // " HH:mm:ss" with a fraction (rounded half to even), 'T' for the space, a trailing "Z".
    // None for any other text.
    static std::optional<int64_t> Parse(std::string_view text);
};

}  // namespace town
