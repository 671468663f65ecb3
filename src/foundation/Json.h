// JSON text to and from the Value model: simdjson for reading, a compact writer for output.
#pragma once

#include <string>
#include <string_view>

#include "foundation/Value.h"

namespace town {

class Json {
  public:
    // The deepest nesting of arrays and objects read or written.
    static constexpr int MaxDepth = 1024;

    // Objects become dictionaries in text order (a repeated key keeps its first place and takes
    // the last value), arrays lists of any kind. A number without '.', 'e' or 'E' is an Int64,
    // a UInt64 above Int64's range; other numbers are Double: one whose magnitude lies below
    // the smallest double reads as zero of its sign, one above the largest double is refused.
    // A text that is one scalar follows the rules of a scalar inside a document. A leading
    // UTF-8 byte-order mark is skipped. Malformed text, invalid UTF-8, an integer beyond 64
    // bits, a number above the double range or nesting past MaxDepth is a FormatException.
    static Value Parse(std::string_view text);
    // As Parse, but false (and out null) where Parse would fail.
    static bool TryParse(std::string_view text, Value& out);

    // Compact text; texts fully escaped and made valid UTF-8 (each bad byte sequence becomes
    // U+FFFD); numbers in their shortest round-trip form, whole floating-point numbers with
    // ".0"; NaN and infinities as null. Nesting past MaxDepth or an object handle is an
    // InvalidOperationException.
    static std::string Write(const Value& value);
};

}  // namespace town
