/*
 * Reads little-endian numbers, texts and raw bytes from a list of shared chunks, front to back.
 * The position has two parts, the current chunk index and the readPos kept in each chunk, and both
 * must agree. The typed readers go through CheckActiveBuffer, which may step to the next chunk,
 * while Seek sets both parts anew.
 */
#include "foundation/MBufferReader.h"

#include <bit>

#include "foundation/Exception.h"
#include "foundation/Utf16.h"

namespace town {

// Null chunks are dropped here, so the other methods dereference entries unchecked. Setting
// useLength writes to the caller's shared chunk and counts its whole buffer as data.
void MBufferReader::SetBuffers(std::span<const std::shared_ptr<MBuffer>> buffersArray) {
    mBufferList.clear();
    for (const auto& chunk : buffersArray) {
        if (chunk == nullptr) continue;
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

// Finds a chunk with space unread bytes, trying the current one and then only the one after it. A
// value must lie whole in one chunk: stepping on leaves any shorter rest unread. The index moves
// only once the next chunk is known to fit, so a failed check changes nothing.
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
    using U = std::conditional_t<
        sizeof(T) == 1, uint8_t,
        std::conditional_t<sizeof(T) == 2, uint16_t,
                           std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;
    MBuffer& chunk = CheckActiveBuffer(sizeof(T));
    U value = 0;
    for (size_t k = 0; k < sizeof(T); ++k) {
        // The lowest byte comes first, whatever the machine's own order: 0x34, 0x12 gives 0x1234.
        // The outer cast narrows back what the shift promoted to int.
        value |= static_cast<U>(U{chunk.buffer[static_cast<size_t>(chunk.readPos) + k]} << (8 * k));
    }
    chunk.IncrimentReadBuffer(sizeof(T));
    return std::bit_cast<T>(value);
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

// An Int32 count, then one byte per character. The count stays consumed if the text turns out to
// be too short.
std::optional<std::string> MBufferReader::ReadCharArrayAsString() {
    int32_t count = ReadInt();
    // Also refuses a negative count, which must happen before reserve turns it into a huge size.
    MBuffer& chunk = CheckActiveBuffer(count);
    std::string text;
    text.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        Utf16::AppendUtf8(text, chunk.buffer[static_cast<size_t>(chunk.readPos + i)]);
    }
    chunk.IncrimentReadBuffer(count);
    return text;
}

// Takes bytes from the current chunk only, without stepping on. A length below 1 leaves the output
// untouched; otherwise its old content is replaced.
int32_t MBufferReader::ReadBytes(int32_t length, std::vector<uint8_t>& bytes) {
    if (length < 1) return 0;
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

int64_t MBufferReader::FileLengthLong() {
    int64_t length = 0;
    for (const auto& chunk : mBufferList) length += chunk->useLength;
    return length;
}

void MBufferReader::Seek(int64_t offset) {
    int64_t total = FileLengthLong();
    if (offset < 0 || offset > total) {
        throw ArgumentException("The offset " + std::to_string(offset) +
                                " is outside the data of " + std::to_string(total) + " bytes.");
    }
    int32_t count = mBufferList.count();
    // With no chunks only offset 0 passes the check above, and there is nothing to position.
    if (count == 0) return;
    // The chunk holding the byte at offset; the end of the data lies in the last chunk.
    int32_t target = count - 1;
    int64_t before = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (offset < before + mBufferList[i]->useLength) {
            target = i;
            break;
        }
        // The last chunk's length is not added, so the end offset still resolves inside it. With
        // chunks of 10 and 5 bytes, offset 12 gives chunk 1 at 2, and offset 15 gives chunk 1 at
        // 5.
        if (i + 1 < count) before += mBufferList[i]->useLength;
    }
    // Later chunks must be rewound, because CheckActiveBuffer enters the next chunk at whatever
    // readPos it holds.
    for (int32_t k = 0; k < count; ++k) {
        auto& chunk = mBufferList[k];
        chunk->readPos = k < target ? chunk->useLength : 0;
    }
    mCurrentBuffer = target;
    mBufferList[target]->readPos = static_cast<int32_t>(offset - before);
}

// Earlier chunks count in full, including a rest that CheckActiveBuffer stepped over.
int32_t MBufferReader::Pos() {
    int64_t pos = 0;
    for (int32_t i = 0; i < mCurrentBuffer && i < mBufferList.count(); ++i) {
        pos += mBufferList[i]->useLength;
    }
    if (mCurrentBuffer < mBufferList.count()) pos += mBufferList[mCurrentBuffer]->readPos;
    return static_cast<int32_t>(pos);
}

}  // namespace town
