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
};

}  // namespace town
