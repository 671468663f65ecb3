// Base64 text of bytes in the standard alphabet with "=" padding (RFC 4648, section 4).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace town {

class Base64 {
  public:
    static std::string Encode(std::span<const uint8_t> bytes);
    // The bytes of a padded Base64 text. A length that is not a multiple of 4, a character
    // outside the alphabet or misplaced padding is a FormatException.
    static std::vector<uint8_t> Decode(std::string_view text);
};

}  // namespace town
