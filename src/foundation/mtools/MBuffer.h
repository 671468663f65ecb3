// One in-memory chunk of the chunk-backed writer and reader: storage with its read and write
// positions.
#pragma once

#include <cstdint>
#include <vector>

namespace town {

class MBuffer {
  public:
    static constexpr int32_t kMinSize = 5;
    static constexpr int32_t kMaxSize = 32768;

    // A chunk of size bytes when 5 <= size <= 32768, else 32768; when the storage cannot be had
    // the size is halved while above 4, and std::bad_alloc escapes at the end.
    explicit MBuffer(int32_t size);
    // The array is the storage: bufferSize is its length, positions and useLength 0.
    explicit MBuffer(std::vector<uint8_t> bytes);

    // The size a chunk asked for size bytes gets.
    static int32_t NormalisedSize(int32_t size);

    void IncrimentWriteBuffer(int32_t size);
    void IncrimentReadBuffer(int32_t size) { readPos += size; }

    std::vector<uint8_t> buffer;
    int32_t writePos = 0;
    int32_t readPos = 0;
    int32_t useLength = 0;
    int32_t bufferSize = 0;
};

}  // namespace town
