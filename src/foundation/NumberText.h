// Culture-invariant number parsing and the text form of JSON values, as generators and tables use
// them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/Value.h"

namespace town {

class NumberText {
  public:
    // Optional surrounding white space, an optional sign and decimal digits. Anything else is a
    // FormatException; a number outside 32 bits an OverflowException.
    static int32_t ParseInt32(std::string_view text);
    // Optional surrounding white space, an optional sign, digits with an optional point and
    // exponent, or "Infinity"/"NaN". Anything else is a FormatException; a magnitude past the
    // type's range gives an infinity.
    static float ParseFloat(std::string_view text);
    static double ParseDouble(std::string_view text);
    // Integers as their digits, floats and doubles as 7- and 15-digit text, booleans as
    // "true"/"false", texts unchanged. Null, containers and objects are an InvalidCastException.
    static std::string OfJsonValue(const Value& value);

    // The scanning shared by the number readers; each reader keeps its own range rules.
    struct DecimalDigits {
        bool negative = false;
        uint64_t magnitude = 0;
        // The digits went past 64 bits; magnitude is then meaningless.
        bool overflow = false;
    };
    // Optional surrounding white space, an optional sign and at least one decimal digit;
    // anything else is a FormatException.
    static DecimalDigits ScanInteger(std::string_view text);
    // text without its leading and trailing white space.
    static std::string_view TrimSpace(std::string_view text);
    // ASCII letters compared without case.
    static bool EqualsIgnoreCase(std::string_view a, std::string_view b);
    // The FormatException of malformed number text.
    [[noreturn]] static void ThrowFormat();
};

}  // namespace town
