// Reader over a list of in-memory chunks as the chunk writer lays them out.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "foundation/mtools/MArray.h"
#include "foundation/mtools/MBuffer.h"
#include "foundation/mtools/MReader.h"

namespace town {

class MBufferReader : public MReader {
  public:
    MBufferReader() = default;

    // Replaces the chunks; each one's whole storage counts as data (useLength = bufferSize).
    // Null chunks are skipped.
    void SetBuffers(std::span<const std::shared_ptr<MBuffer>> buffersArray);

    // Both ignore their argument, go back to the first chunk and give IsOpen.
    bool Open(const std::string& path) override;
    bool Open(std::vector<uint8_t> byteArray) override;
    // Drops the chunks.
    void Close() override;
    // True while the reader holds a chunk.
    bool IsOpen() override { return mBufferList.count() > 0; }

    // A value is read from the current chunk, or from the start of the next one when it does not
    // fit; when it fits neither, or no chunk is left, EndOfStreamException.
    uint8_t ReadByte() override;
    int8_t ReadSByte() override;
    uint16_t ReadUShort() override;
    int16_t ReadShort() override;
    uint32_t ReadUInt() override;
    int32_t ReadInt() override;
    uint64_t ReadULong() override;
    int64_t ReadLong() override;
    float ReadFloat() override;
    float ReadSingle() override { return ReadFloat(); }
    double ReadDouble() override;
    // A 32-bit count, then count bytes, each the character of that code (0 to 255).
    std::optional<std::string> ReadString() override { return ReadCharArrayAsString(); }
    std::optional<std::string> ReadCharArrayAsString() override;
    // For length below 1 gives 0 and leaves bytes alone; otherwise bytes becomes a new array of
    // the next length bytes of the current chunk and length is the result. Bytes beyond the
    // current chunk's data are an EndOfStreamException.
    int32_t ReadBytes(int32_t length, std::vector<uint8_t>& bytes) override;
    int32_t FileLength() override { return static_cast<int32_t>(FileLengthLong()); }
    int64_t FileLengthLong() override;
    // Moves to offset counted over the chunks' data; an offset outside it is an
    // ArgumentException.
    void Seek(int64_t offset) override;
    int32_t Pos() override;

  private:
    MBuffer& CheckActiveBuffer(int64_t space);
    template <class T>
    T ReadLittleEndian();

    MArray<MBuffer> mBufferList;
    int32_t mCurrentBuffer = 0;
};

}  // namespace town
