/*
 * Reads values back from a list of chunks handed over through SetBuffers, which has to be called
 * before reading because Open loads nothing. The position is made of mCurrentBuffer and the
 * readPos kept in each chunk. A typed read asks CheckActiveBuffer for a chunk that holds the whole
 * value, decodes it there and then advances that chunk's readPos. Seek and Pos translate between
 * this pair and one offset counted over the data of all chunks.
 */
#include "foundation/mtools/MBufferReader.h"

#include "foundation/Exception.h"
#include "foundation/mtools/LittleEndian.h"
#include "foundation/mtools/MBufferChunks.h"

namespace town {

void MBufferReader::SetBuffers(std::span<const std::shared_ptr<MBuffer>> buffersArray) {
    mBufferList.clear();
    for (const auto& chunk : buffersArray) {
        if (chunk == nullptr) continue;
        // This changes the caller's own chunk object, as the span holds shared pointers.
        chunk->useLength = chunk->bufferSize;
        mBufferList.addObject(chunk);
    }
}

bool MBufferReader::Open(const std::string& path) {
    mCurrentBuffer = 0;
    return IsOpen();
}

bool MBufferReader::Open(std::vector<uint8_t> byteArray) {
    mCurrentBuffer = 0;
    return IsOpen();
}

void MBufferReader::Close() {
    mBufferList.clear();
    mCurrentBuffer = 0;
}

// Values never straddle two chunks. With 2 bytes left, a 4-byte read goes to the next chunk and
// the 2 bytes are skipped. Only the next chunk is tried, and mCurrentBuffer moves only when the
// value fits there, so a refused request leaves the position alone. A negative space, as from a
// negative text count, is refused too.
MBuffer& MBufferReader::CheckActiveBuffer(int64_t space) {
    if (space >= 0 && mCurrentBuffer < mBufferList.count()) {
        MBuffer& current = *mBufferList[mCurrentBuffer];
        if (current.useLength >= current.readPos + space) return current;
        if (mCurrentBuffer + 1 < mBufferList.count()) {
            MBuffer& next = *mBufferList[mCurrentBuffer + 1];
            if (next.useLength >= next.readPos + space) {
                ++mCurrentBuffer;
                return next;
            }
        }
    }
    throw EndOfStreamException("Unable to read " + std::to_string(space) +
                               " bytes beyond the end of the chunks.");
}

template <class T>
T MBufferReader::ReadLittleEndian() {
    MBuffer& chunk = CheckActiveBuffer(sizeof(T));
    T value = LittleEndian::Decode<T>(chunk.buffer.data() + chunk.readPos);
    chunk.IncrimentReadBuffer(sizeof(T));
    return value;
}

uint8_t MBufferReader::ReadByte() { return ReadLittleEndian<uint8_t>(); }
int8_t MBufferReader::ReadSByte() { return ReadLittleEndian<int8_t>(); }
uint16_t MBufferReader::ReadUShort() { return ReadLittleEndian<uint16_t>(); }
int16_t MBufferReader::ReadShort() { return ReadLittleEndian<int16_t>(); }
uint32_t MBufferReader::ReadUInt() { return ReadLittleEndian<uint32_t>(); }
int32_t MBufferReader::ReadInt() { return ReadLittleEndian<int32_t>(); }
uint64_t MBufferReader::ReadULong() { return ReadLittleEndian<uint64_t>(); }
int64_t MBufferReader::ReadLong() { return ReadLittleEndian<int64_t>(); }
float MBufferReader::ReadFloat() { return ReadLittleEndian<float>(); }
double MBufferReader::ReadDouble() { return ReadLittleEndian<double>(); }

std::optional<std::string> MBufferReader::ReadCharArrayAsString() {
    int32_t count = ReadInt();
    // The chunk is looked up again after the count, because ReadInt may have moved on and the text
    // itself may start in the next chunk.
    MBuffer& chunk = CheckActiveBuffer(count);
    std::string text = TextOfBytes(chunk.buffer.data() + chunk.readPos, static_cast<size_t>(count));
    chunk.IncrimentReadBuffer(count);
    return text;
}

int32_t MBufferReader::ReadBytes(int32_t length, std::vector<uint8_t>& bytes) {
    if (length < 1) return 0;
    // Unlike the typed reads, this one does not go on to the next chunk: with 3 bytes left a
    // length of 4 throws, whatever follows. The index test must come first, as it guards the list
    // access.
    if (mCurrentBuffer >= mBufferList.count() ||
        mBufferList[mCurrentBuffer]->useLength - mBufferList[mCurrentBuffer]->readPos < length) {
        throw EndOfStreamException("Unable to read " + std::to_string(length) +
                                   " bytes beyond the end of the chunk.");
    }
    MBuffer& chunk = *mBufferList[mCurrentBuffer];
    auto from = chunk.buffer.begin() + chunk.readPos;
    bytes.assign(from, from + length);
    chunk.IncrimentReadBuffer(length);
    return length;
}

int64_t MBufferReader::FileLengthLong() { return MBufferChunks::DataLength(mBufferList); }

void MBufferReader::Seek(int64_t offset) {
    int64_t total = FileLengthLong();
    // An offset equal to the total is allowed and stands for the end of the last chunk.
    if (offset < 0 || offset > total) {
        throw ArgumentException("The offset " + std::to_string(offset) +
                                " is outside the data of " + std::to_string(total) + " bytes.");
    }
    int64_t before = 0;
    // With chunks of 10 and 6 bytes, offset 12 gives target 1 and before 10, so readPos becomes 2.
    // Offset 10 is already the start of the second chunk.
    int32_t target = MBufferChunks::Holding(mBufferList, offset, before);
    if (target < 0) return;
    int32_t count = mBufferList.count();
    for (int32_t k = 0; k < count; ++k) {
        auto& chunk = mBufferList[k];
        // Later chunks are rewound because CheckActiveBuffer enters a chunk at its own readPos; an
        // old value there would skip data.
        chunk->readPos = k < target ? chunk->useLength : 0;
    }
    mCurrentBuffer = target;
    mBufferList[target]->readPos = static_cast<int32_t>(offset - before);
}

int32_t MBufferReader::Pos() {
    int64_t pos = 0;
    for (int32_t i = 0; i < mCurrentBuffer && i < mBufferList.count(); ++i) {
        // Chunks already left count in full, including bytes skipped at their end, which keeps Pos
        // in step with the offsets Seek takes.
        pos += mBufferList[i]->useLength;
    }
    if (mCurrentBuffer < mBufferList.count()) pos += mBufferList[mCurrentBuffer]->readPos;
    return static_cast<int32_t>(pos);
}

}  // namespace town
