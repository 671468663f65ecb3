// Culture-invariant decimal parsing of 32-bit integers and floats, as sheet cells hold them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace town::platform {

class DecimalText {
  public:
    // An optional sign and one or more ASCII digits, within the 32-bit range; nothing else
    // (no blanks, no separators).
    static std::optional<int32_t> ParseInt32(std::string_view text);
    // An optional sign, digits with an optional '.' (at least one digit on either side), and
    // an optional exponent 'e' or 'E' with an optional sign and digits. The value rounds to the
    // nearest float; one too large for a float fails, one too small becomes zero of its sign.
    static std::optional<float> ParseFloat(std::string_view text);
};

}  // namespace town::platform
