/*
 * Turns single-byte characters into text for the readers through Utf16.
 */
#include "foundation/mtools/MReader.h"

#include "foundation/Utf16.h"

namespace town {

std::string MReader::TextOfBytes(const uint8_t* bytes, size_t count) {
    return Utf16::FromSingleBytes(bytes, count);
}

}  // namespace town
