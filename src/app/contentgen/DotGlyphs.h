// The demo fonts' glyph shapes: 5 x 7 dot patterns of our own, one row a text of '#' and '.'.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace town::contentgen {

using DotPattern = std::array<std::string_view, 7>;
using Glyph = std::array<std::string, 7>;

// The pattern of a character, none when the demo fonts do not draw it. Lower-case letters
// and accented letters are made from the capitals: the capital squeezed into the lower five
// rows, with the accent marks above.
std::optional<Glyph> GlyphFor(char32_t character);

}  // namespace town::contentgen
