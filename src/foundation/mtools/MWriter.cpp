/*
 * Helpers for writers that put char arrays into a byte stream: one checks a requested length and
 * cuts the view, the other builds a count followed by one byte per unit.
 */
#include "foundation/mtools/MWriter.h"

#include <string>

#include "foundation/Exception.h"

namespace town {

std::u16string_view MWriter::CharArrayPrefix(std::u16string_view chars, int32_t length) {
    if (length < 0 || static_cast<size_t>(length) > chars.size()) {
        throw ArgumentException("The length " + std::to_string(length) +
                                " is outside a char array of " + std::to_string(chars.size()) +
                                " characters.");
    }
    // A view into the caller's storage, not a copy.
    return chars.substr(0, static_cast<size_t>(length));
}

std::vector<uint8_t> MWriter::CountedLowBytes(std::u16string_view units, size_t countBytes) {
    std::vector<uint8_t> bytes(countBytes + units.size());
    uint64_t count = units.size();
    // For 300 units and countBytes 2: 0x2C, then 0x01.
    for (size_t k = 0; k < countBytes; ++k) bytes[k] = static_cast<uint8_t>(count >> (8 * k));
    for (size_t i = 0; i < units.size(); ++i)
        bytes[countBytes + i] = static_cast<uint8_t>(units[i]);
    return bytes;
}

}  // namespace town
