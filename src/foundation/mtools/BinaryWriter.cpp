/*
 * Appends each value to one growing byte vector, lowest byte first, with no padding or type tags.
 * Numbers, vectors and boxes go through PutLittleEndian, while bools and texts are added directly.
 * The order of the writes is itself the format, so a change here needs the same change in
 * BinaryReader.
 */
#include "foundation/mtools/BinaryWriter.h"

#include <bit>

#include "world/grid/AlignedBox.h"

namespace town {

template <class T>
void BinaryWriter::PutLittleEndian(T value) {
    using U = std::conditional_t<
        sizeof(T) == 1, uint8_t,
        std::conditional_t<sizeof(T) == 2, uint16_t,
                           std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>>;
    U bits = std::bit_cast<U>(value);
    for (size_t k = 0; k < sizeof(T); ++k) {
        binaryWriter.push_back(static_cast<uint8_t>(bits >> (8 * k)));
    }
}

void BinaryWriter::Write(bool value) { binaryWriter.push_back(value ? 1 : 0); }
void BinaryWriter::Write(uint8_t value) { PutLittleEndian(value); }
void BinaryWriter::Write(int16_t value) { PutLittleEndian(value); }
void BinaryWriter::Write(uint16_t value) { PutLittleEndian(value); }
void BinaryWriter::Write(int32_t value) { PutLittleEndian(value); }
void BinaryWriter::Write(uint32_t value) { PutLittleEndian(value); }
void BinaryWriter::Write(float value) { PutLittleEndian(value); }
void BinaryWriter::Write(double value) { PutLittleEndian(value); }

void BinaryWriter::Write(const platform::Vector2& value) {
    PutLittleEndian(value.x);
    PutLittleEndian(value.y);
}

void BinaryWriter::Write(const platform::Vector3& value) {
    PutLittleEndian(value.x);
    PutLittleEndian(value.y);
    PutLittleEndian(value.z);
}

// Both x bounds come before the y bounds, the order in which BinaryReader takes the four floats.
void BinaryWriter::Write(const AlignedBox& value) {
    PutLittleEndian(value.xmin);
    PutLittleEndian(value.xmax);
    PutLittleEndian(value.ymin);
    PutLittleEndian(value.ymax);
}

void BinaryWriter::Write(const std::string& value) {
    auto count = static_cast<uint32_t>(value.size());
    while (count >= 0x80) {
        // The cast keeps the low eight bits, the top one set to announce another group: 300 gives
        // 0xAC, then 300 >> 7 = 2 ends the loop and goes out as 0x02.
        binaryWriter.push_back(static_cast<uint8_t>(count | 0x80));
        count >>= 7;
    }
    binaryWriter.push_back(static_cast<uint8_t>(count));
    binaryWriter.insert(binaryWriter.end(), value.begin(), value.end());
}

void BinaryWriter::WriteNullable(const std::optional<std::string>& value) {
    if (value) {
        Write(*value);
        return;
    }
    // A present "" is the single byte 0x00, so the second byte is what tells the two apart.
    binaryWriter.push_back(0x80);
    binaryWriter.push_back(0x00);
}

}  // namespace town
