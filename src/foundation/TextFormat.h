// Number-to-text in the game's message style and the "{0}" placeholder formatter.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "foundation/Value.h"

namespace town {

class TextFormat {
  public:
    // 7 significant digits in %g style ("2.5", "3", "0.3333333"); NaN and infinities as
    // "NaN", "Infinity", "-Infinity".
    static std::string FloatToString(float f);
    // 15 significant digits in %g style.
    static std::string DoubleToString(double d);
    // Replaces "{0}", "{1}", ... with the text form of the matching argument; "{{" and "}}" are
    // literal braces. A placeholder without an argument is a FormatException.
    static std::string Format(std::string_view pattern, std::initializer_list<Value> args);
    template <class... Args>
    static std::string Format(std::string_view pattern, const Args&... args) {
        return Format(pattern, {Value(args)...});
    }
};

}  // namespace town
