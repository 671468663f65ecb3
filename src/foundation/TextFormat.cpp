/*
 * Turns numbers into text through one shared %g helper and fills numbered placeholders in a single
 * left-to-right pass. Each argument supplies its own text through Value::ToString, which for
 * floats and doubles comes back to the number functions here. Inserted text is not scanned again,
 * so braces inside an argument stay as they are.
 */
#include "foundation/TextFormat.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "foundation/Exception.h"

namespace town {

namespace {

std::string GeneralFormat(double d, int digits) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, d);
    return buffer;
}

}  // namespace

std::string TextFormat::FloatToString(float f) { return GeneralFormat(f, 7); }

std::string TextFormat::DoubleToString(double d) { return GeneralFormat(d, 15); }

std::string TextFormat::Format(std::string_view pattern, std::initializer_list<Value> args) {
    std::vector<const Value*> list;
    // The pointers stay valid because the argument list outlives this call.
    for (const Value& v : args) list.push_back(&v);
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        // Doubled braces are tested before placeholders, so "{{0}}" comes out as "{0}" and takes
        // no argument. A single '}' outside a placeholder is copied as it is.
        if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
        } else if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
            out += '}';
            ++i;
        } else if (c == '{') {
            size_t close = pattern.find('}', i);
            if (close == std::string_view::npos)
                throw FormatException("Input string was not in a correct format.");
            size_t index = 0;
            bool digits = close > i + 1;
            for (size_t j = i + 1; j < close; ++j) {
                if (pattern[j] < '0' || pattern[j] > '9')
                    digits = false;
                else
                    index = index * 10 + static_cast<size_t>(pattern[j] - '0');
            }
            // Only plain decimal digits count as an index: "{}", "{ 0}" and "{0:x}" all throw.
            if (!digits || index >= list.size())
                throw FormatException("Input string was not in a correct format.");
            out += list[index]->ToString();
            i = close;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace town
