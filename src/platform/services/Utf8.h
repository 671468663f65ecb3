// UTF-8 sequence checks shared by every reader and writer that repairs text.
#pragma once

#include <cstddef>

namespace town::platform {

class Utf8 {
  public:
    // The length of the well-formed sequence at p (1 to 4 bytes), or 0 when it is ill-formed;
    // then `skip` is the length of its maximal valid prefix (at least 1): the bytes that one
    // U+FFFD replaces. Overlong forms, surrogates and code points past U+10FFFF are ill-formed.
    static size_t SequenceLength(const unsigned char* p, size_t available, size_t& skip) {
        const unsigned char lead = p[0];
        if (lead < 0x80) return 1;
        size_t length;
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;  // no surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
        } else {
            skip = 1;
            return 0;
        }
        size_t k = 1;
        for (; k < length && k < available; ++k) {
            const unsigned char b = p[k];
            if (k == 1 ? (b < low || b > high) : (b < 0x80 || b > 0xBF)) break;
        }
        if (k == length) return length;
        skip = k;
        return 0;
    }
};

}  // namespace town::platform
