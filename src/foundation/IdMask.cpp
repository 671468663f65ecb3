/*
 * Hides an id behind one '*' per UTF-8 character, so "abcdef" becomes "**cdef".
 */
#include "foundation/IdMask.h"

namespace town {

std::string IdMask::AllButLastFour(const std::string& text) {
    size_t keepFrom = text.size();
    for (int kept = 0; kept < 4 && keepFrom > 0; ++kept) {
        // A byte of the form 10xxxxxx continues a character, so stepping past it keeps the cut
        // between characters.
        do {
            --keepFrom;
        } while (keepFrom > 0 && (static_cast<unsigned char>(text[keepFrom]) & 0xC0) == 0x80);
    }
    size_t masked = 0;
    for (size_t i = 0; i < keepFrom; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++masked;
    return std::string(masked, '*') + text.substr(keepFrom);
}

}  // namespace town
