/*
 * Hashes a text by adding its UTF-16 units to its length; "ab" and "ba" both give 2 + 97 + 98 =
 * 197.
 */
#include "foundation/mtools/MStringHashSoft.h"

#include "foundation/Utf16.h"

namespace town {

int32_t MStringHashSoft::Hash(std::string_view key) {
    std::u16string units = Utf16::FromUtf8(key);
    auto sum = static_cast<uint32_t>(units.size());
    for (char16_t unit : units) sum += unit;
    return static_cast<int32_t>(sum);
}

}  // namespace town
