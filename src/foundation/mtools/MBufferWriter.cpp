/*
 * Writes values into a growing list of in-memory chunks. Each write first calls AllocateSpace,
 * which makes mCurrentBuffer a chunk with enough room, and then Put, which copies the bytes and
 * advances that chunk. The order matters because Put does no bounds check. A value therefore lies
 * whole in one chunk, and one too large for a chunk is refused. After a Seek back, existing chunks
 * are overwritten before new ones are added, and GetBuffer gives access to the result chunk by
 * chunk.
 */
#include "foundation/mtools/MBufferWriter.h"

#include <cstring>

#include "foundation/Exception.h"
#include "foundation/Utf16.h"
#include "foundation/mtools/LittleEndian.h"
#include "foundation/mtools/MBufferChunks.h"

namespace town {

// The first chunk is made at once, so mCurrentBuffer is never null and the list never empty;
// AllocateSpace and Seek rely on both.
MBufferWriter::MBufferWriter(int32_t bufferSize) : mBuffersList(4), mDefaultBufferSize(bufferSize) {
    mCurrentBuffer = std::make_shared<MBuffer>(mDefaultBufferSize);
    mBuffersList.addObject(mCurrentBuffer);
}

void MBufferWriter::AllocateSpace(int64_t space) {
    // The comparison is strict, so at least one byte at the end of a chunk stays unused: in a
    // chunk of 5, a 4-byte value fits at 0, but a single byte at 4 goes to another chunk.
    if (space + mCurrentBuffer->writePos < mCurrentBuffer->bufferSize) return;
    // Checked before the list is touched, so a refused value leaves no empty chunk behind. A chunk
    // size of 16 takes values of up to 15 bytes.
    if (space >= MBuffer::NormalisedSize(mDefaultBufferSize)) {
        throw ArgumentException(
            "A value of " + std::to_string(space) + " bytes does not fit into a chunk of " +
            std::to_string(MBuffer::NormalisedSize(mDefaultBufferSize)) + " bytes.");
    }
    int32_t index = mBuffersList.indexOfObject(mCurrentBuffer);
    if (index + 1 < mBuffersList.count()) {
        // After a Seek: go on overwriting the next chunk from its start.
        auto next = mBuffersList[index + 1];
        if (space >= next->bufferSize) {
            throw ArgumentException("A value of " + std::to_string(space) +
                                    " bytes does not fit into the next chunk.");
        }
        // Only the write position goes back. useLength stays, so old data beyond the overwritten
        // part still counts.
        next->writePos = 0;
        mCurrentBuffer = next;
        return;
    }
    auto chunk = std::make_shared<MBuffer>(mDefaultBufferSize);
    // The new chunk can be smaller than asked for, since MBuffer halves its size when memory is
    // short. It joins the list only after this check.
    if (space >= chunk->bufferSize) {
        throw ArgumentException("A value of " + std::to_string(space) +
                                " bytes does not fit into a new chunk.");
    }
    mBuffersList.addObject(chunk);
    mCurrentBuffer = chunk;
}

void MBufferWriter::Put(const uint8_t* bytes, int32_t count) {
    // An empty vector may give a null data pointer, which memcpy must not receive even for 0
    // bytes.
    if (count > 0) {
        std::memcpy(mCurrentBuffer->buffer.data() + mCurrentBuffer->writePos, bytes,
                    static_cast<size_t>(count));
    }
    mCurrentBuffer->IncrimentWriteBuffer(count);
}

template <class T>
void MBufferWriter::PutLittleEndian(T value) {
    uint8_t bytes[sizeof(T)];
    LittleEndian::Encode(value, bytes);
    AllocateSpace(sizeof(T));
    Put(bytes, sizeof(T));
}

void MBufferWriter::Write(uint8_t value) { PutLittleEndian(value); }
void MBufferWriter::Write(uint16_t value) { PutLittleEndian(value); }
void MBufferWriter::Write(int16_t value) { PutLittleEndian(value); }
void MBufferWriter::Write(uint32_t value) { PutLittleEndian(value); }
void MBufferWriter::Write(int32_t value) { PutLittleEndian(value); }
void MBufferWriter::Write(uint64_t value) { PutLittleEndian(value); }
void MBufferWriter::Write(int64_t value) { PutLittleEndian(value); }
void MBufferWriter::Write(int8_t value) { PutLittleEndian(value); }
void MBufferWriter::Write(float value) { PutLittleEndian(value); }
void MBufferWriter::Write(double value) { PutLittleEndian(value); }

// Only the low byte is stored, so U+0141 leaves 41, although room for two bytes is requested.
void MBufferWriter::Write(char16_t value) {
    AllocateSpace(2);
    auto low = static_cast<uint8_t>(value);
    Put(&low, 1);
}

// Room for the count and the text is requested together, so both land in the same chunk. "AB"
// becomes 02 00 00 00 41 42. With chunks of 32768 bytes the longest text is 32763 units, and a
// longer one throws before anything is written.
void MBufferWriter::PutCounted(std::u16string_view units) {
    auto count = static_cast<int64_t>(units.size());
    AllocateSpace(count + 4);
    std::vector<uint8_t> bytes = CountedLowBytes(units, 4);
    Put(bytes.data(), static_cast<int32_t>(bytes.size()));
}

void MBufferWriter::WriteCharArrayAsString(const std::optional<std::string>& str) {
    PutCounted(str ? Utf16::FromUtf8(*str) : std::u16string());
}

// Here the characters get a 32-bit count and one byte each, whereas the same overload of
// MBinaryWriter writes UTF-8 without a count.
void MBufferWriter::Write(std::u16string_view chars) { PutCounted(chars); }

void MBufferWriter::Write(std::u16string_view chars, int32_t length) {
    PutCounted(CharArrayPrefix(chars, length));
}

void MBufferWriter::WriteRawString(const std::optional<std::string>& str) {
    if (!str) return;
    std::u16string units = Utf16::FromUtf8(*str);
    // Even without a count the text is not split over chunks, so its length is bound by the chunk
    // size.
    AllocateSpace(static_cast<int64_t>(units.size()));
    std::vector<uint8_t> bytes = CountedLowBytes(units, 0);
    Put(bytes.data(), static_cast<int32_t>(bytes.size()));
}

void MBufferWriter::Seek(int64_t offset) {
    int64_t total = MBufferChunks::DataLength(mBuffersList);
    if (offset < 0 || offset > total) {
        throw ArgumentException("The offset " + std::to_string(offset) +
                                " is outside the written data of " + std::to_string(total) +
                                " bytes.");
    }
    int64_t before = 0;
    // With 10 and 6 bytes written, offset 12 selects the second chunk with before 10 and writePos
    // 2. The useLength of the chunks is untouched, so going back does not shorten the data.
    int32_t target = MBufferChunks::Holding(mBuffersList, offset, before);
    int32_t count = mBuffersList.count();
    // Pos sums writePos over the chunks: the ones before are full, the ones after empty.
    for (int32_t k = 0; k < count; ++k) {
        auto& chunk = mBuffersList[k];
        chunk->writePos = k < target ? chunk->useLength : 0;
    }
    mCurrentBuffer = mBuffersList[target];
    mCurrentBuffer->writePos = static_cast<int32_t>(offset - before);
}

int32_t MBufferWriter::Pos() {
    int64_t pos = 0;
    for (const auto& chunk : mBuffersList) pos += chunk->writePos;
    return static_cast<int32_t>(pos);
}

// The pointer refers to the chunk's own storage, which the writer goes on filling. The vector's
// size is that of the whole chunk; only the returned number of bytes is written data.
int32_t MBufferWriter::GetBuffer(const std::vector<uint8_t>*& buffer, int32_t idx) const {
    if (idx < 0 || idx >= mBuffersList.count()) {
        buffer = nullptr;
        return 0;
    }
    const auto& chunk = mBuffersList[idx];
    buffer = &chunk->buffer;
    return chunk->useLength;
}

}  // namespace town
