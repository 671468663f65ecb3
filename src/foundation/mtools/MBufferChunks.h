// Positions over a list of chunks, shared by the chunk-backed writer and reader.
#pragma once

#include <cstdint>

#include "foundation/mtools/MArray.h"
#include "foundation/mtools/MBuffer.h"

namespace town {

class MBufferChunks {
  public:
    // The data held by all chunks together.
    static int64_t DataLength(const MArray<MBuffer>& chunks) {
        int64_t length = 0;
        for (const auto& chunk : chunks) length += chunk->useLength;
        return length;
    }

    // The index of the chunk holding the byte at offset (the end of the data lies in the last
    // chunk), with the data of the chunks before it in before; -1 when there is no chunk.
    static int32_t Holding(const MArray<MBuffer>& chunks, int64_t offset, int64_t& before) {
        int32_t count = chunks.count();
        before = 0;
        for (int32_t i = 0; i < count; ++i) {
            if (offset < before + chunks[i]->useLength) return i;
            if (i + 1 < count) before += chunks[i]->useLength;
        }
        return count - 1;
    }
};

}  // namespace town
