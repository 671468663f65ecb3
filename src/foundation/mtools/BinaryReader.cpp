/*
 * Turns bytes held in memory back into numbers, vectors, boxes and texts. The reads share one
 * cursor, a buffer with an offset, and Take checks the bounds and moves it forward. Numbers go
 * through ReadLittleEndian and texts through ReadText. Nothing in the data names its type, so
 * values must be read in the order and with the types they were written.
 */
#include "foundation/mtools/BinaryReader.h"

#include <bit>

#include "foundation/Exception.h"
#include "foundation/Utf16.h"
#include "platform/engine/TextResources.h"
#include "world/grid/AlignedBox.h"

namespace town {

void BinaryReader::Open(const std::string& resourceName) {
    auto bytes = platform::TextResources::LoadBytes(resourceName);
    if (!bytes) return;
    binaryReader = Cursor{std::move(*bytes), 0};
}

// The offset never passes the size, so the subtraction cannot wrap. A failed check throws before
// the offset moves. The pointer leads into the reader's own buffer and is good only until Open
// replaces it or Close drops it.
const uint8_t* BinaryReader::Take(size_t count) {
    if (!binaryReader) throw InvalidOperationException("The reader has no data.");
    Cursor& c = *binaryReader;
    if (c.bytes.size() - c.at < count) {
        throw EndOfStreamException("Unable to read beyond the end of the stream.");
    }
    const uint8_t* at = c.bytes.data() + c.at;
    c.at += count;
    return at;
}

template <class T>
T BinaryReader::ReadLittleEndian() {
    using U = std::conditional_t<
        sizeof(T) == 1, uint8_t,
        std::conditional_t<sizeof(T) == 2, uint16_t,
                           std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;
    const uint8_t* bytes = Take(sizeof(T));
    U value = 0;
    // Byte k supplies the bits from 8 * k up: 0x2C 0x01 as uint16_t gives 44 + 256 = 300. Without
    // widening to U first, the high bytes of a 64-bit value would be shifted out of an int.
    for (size_t k = 0; k < sizeof(T); ++k) value |= static_cast<U>(U{bytes[k]} << (8 * k));
    return std::bit_cast<T>(value);
}

void BinaryReader::Read(bool& value) { value = ReadLittleEndian<uint8_t>() != 0; }
void BinaryReader::Read(uint8_t& value) { value = ReadLittleEndian<uint8_t>(); }
void BinaryReader::Read(int16_t& value) { value = ReadLittleEndian<int16_t>(); }
void BinaryReader::Read(uint16_t& value) { value = ReadLittleEndian<uint16_t>(); }
void BinaryReader::Read(int32_t& value) { value = ReadLittleEndian<int32_t>(); }
void BinaryReader::Read(uint32_t& value) { value = ReadLittleEndian<uint32_t>(); }
void BinaryReader::Read(float& value) { value = ReadLittleEndian<float>(); }
void BinaryReader::Read(double& value) { value = ReadLittleEndian<double>(); }

void BinaryReader::Read(platform::Vector2& value) {
    // Named locals fix the order of the reads; constructor arguments could be evaluated in any
    // order.
    float x = ReadLittleEndian<float>();
    float y = ReadLittleEndian<float>();
    value = platform::Vector2(x, y);
}

void BinaryReader::Read(platform::Vector3& value) {
    float x = ReadLittleEndian<float>();
    float y = ReadLittleEndian<float>();
    float z = ReadLittleEndian<float>();
    value = platform::Vector3(x, y, z);
}

void BinaryReader::Read(AlignedBox& value) {
    float xmin = ReadLittleEndian<float>();
    float xmax = ReadLittleEndian<float>();
    float ymin = ReadLittleEndian<float>();
    float ymax = ReadLittleEndian<float>();
    value = AlignedBox(xmin, xmax, ymin, ymax);
}

void BinaryReader::Read(std::string& value) {
    bool absent = false;
    value = ReadText(absent);
}

std::optional<std::string> BinaryReader::ReadNullable() {
    bool absent = false;
    std::string text = ReadText(absent);
    if (absent) return std::nullopt;
    return text;
}

std::string BinaryReader::ReadText(bool& absent) {
    uint32_t count = 0;
    int groups = 0;
    for (int group = 0;; ++group) {
        if (group == 5) throw FormatException("Too many bytes in a 7-bit encoded length.");
        uint8_t b = ReadLittleEndian<uint8_t>();
        // The low seven bits are data and the top bit announces another group: 0xAC 0x02 gives 44
        // + (2 << 7) = 300.
        count |= static_cast<uint32_t>(b & 0x7F) << (7 * group);
        groups = group + 1;
        if ((b & 0x80) == 0) break;
    }
    if (count > 0x7FFFFFFF) throw FormatException("A string length past 31 bits.");
    absent = count == 0 && groups == 2;
    const uint8_t* bytes = Take(count);
    std::string_view raw(reinterpret_cast<const char*>(bytes), count);
    return Utf16::ToUtf8(Utf16::FromUtf8(raw));
}

}  // namespace town
