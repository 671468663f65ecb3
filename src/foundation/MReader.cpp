/*
 * Builds UTF-8 text by taking each byte as a character code of its own.
 */
#include "foundation/MReader.h"

#include "foundation/Utf16.h"

namespace town {

std::string MReader::TextOfBytes(const uint8_t* bytes, size_t count) {
    std::string text;
    text.reserve(count);
    for (size_t i = 0; i < count; ++i) Utf16::AppendUtf8(text, bytes[i]);
    return text;
}

}  // namespace town
