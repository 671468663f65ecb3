/*
 * Sets up the storage of one chunk, either freshly zeroed or taken over from an array, and moves
 * its write position along with the length of its data.
 */
#include "foundation/mtools/MBuffer.h"

#include <cstddef>
#include <new>

namespace town {

// Sizes outside the range get the largest chunk, not the nearest limit: 0, 4 and 40000 all give
// 32768, while 5 stays 5.
int32_t MBuffer::NormalisedSize(int32_t size) {
    return size >= kMinSize && size <= kMaxSize ? size : kMaxSize;
}

MBuffer::MBuffer(int32_t size) : bufferSize(NormalisedSize(size)) {
    for (;;) {
        try {
            buffer.assign(static_cast<size_t>(bufferSize), 0);
            return;
        } catch (const std::bad_alloc&) {
            // 10 may still be halved to 5, which is kMinSize; 9 would give 4, so the bad_alloc is
            // passed on.
            if (bufferSize / 2 <= 4) throw;
            bufferSize /= 2;
        }
    }
}

// bufferSize reads the already moved-in buffer, which relies on buffer being declared before
// bufferSize in the class.
MBuffer::MBuffer(std::vector<uint8_t> bytes)
    : buffer(std::move(bytes)), bufferSize(static_cast<int32_t>(buffer.size())) {}

void MBuffer::IncrimentWriteBuffer(int32_t size) {
    writePos += size;
    // Past a rewind (Seek) the data already reaches further than the write position.
    if (writePos > useLength) useLength = writePos;
}

}  // namespace town
