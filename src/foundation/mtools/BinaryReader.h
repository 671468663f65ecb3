// Reads typed values in the platform's binary layout from the bytes of a text resource.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Reader.h"

namespace town {

class BinaryReader : public Reader {
  public:
    BinaryReader() = default;
    explicit BinaryReader(const std::string& resourceName) { Open(resourceName); }
    // Reads from bytes already in memory (a downloaded file).
    explicit BinaryReader(std::vector<uint8_t> bytes) : binaryReader(Cursor{std::move(bytes), 0}) {}

    // Reads from the bytes of the resource at that path; a missing resource leaves the reader
    // without data.
    void Open(const std::string& resourceName);
    void Close() { binaryReader.reset(); }
    bool HasData() const { return binaryReader.has_value(); }
    // Bytes not read yet; 0 without data. Readers of counted records bound counts by it.
    size_t BytesLeft() const {
        return binaryReader ? binaryReader->bytes.size() - binaryReader->at : 0;
    }
    // The next count bytes as they stand; EndOfStreamException past the end.
    const uint8_t* ReadBytes(size_t count) { return Take(count); }

    // Reads raise EndOfStreamException past the end of the data and InvalidOperationException
    // without data.
    void Read(bool& value) override;
    void Read(uint8_t& value) override;
    void Read(int16_t& value) override;
    void Read(uint16_t& value) override;
    void Read(int32_t& value) override;
    void Read(uint32_t& value) override;
    void Read(float& value) override;
    void Read(double& value) override;
    void Read(platform::Vector2& value) override;
    void Read(platform::Vector3& value) override;
    void Read(AlignedBox& value) override;
    // A byte count in 7-bit groups, then that many bytes of UTF-8 (bad bytes become U+FFFD); a
    // count of more than 5 groups or past 31 bits is a FormatException.
    void Read(std::string& value) override;
    // As Read(string), but none for the absent text's count (0x80 0x00).
    std::optional<std::string> ReadNullable() override;

  private:
    struct Cursor {
        std::vector<uint8_t> bytes;
        size_t at = 0;
    };
    const uint8_t* Take(size_t count);
    // A string's count and text; absent is true for the two-group zero count.
    std::string ReadText(bool& absent);
    template <class T>
    T ReadLittleEndian();

    std::optional<Cursor> binaryReader;
};

}  // namespace town
