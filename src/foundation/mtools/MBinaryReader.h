// Little-endian reader over a file or a byte array: the reading side of the device files'
// binary layout.
#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/mtools/MReader.h"

namespace town {

class MBinaryReader : public MReader {
  public:
    MBinaryReader() = default;
    explicit MBinaryReader(const std::string& path);
    explicit MBinaryReader(std::vector<uint8_t> byteArray);
    ~MBinaryReader() override;
    MBinaryReader(const MBinaryReader&) = delete;
    MBinaryReader& operator=(const MBinaryReader&) = delete;

    // False when already open, when the file does not exist or cannot be opened.
    bool Open(const std::string& path) override;
    // False for an empty array or when already open; the reader keeps its own copy.
    bool Open(std::vector<uint8_t> byteArray) override;
    void Close() override;
    bool IsOpen() override { return isFileOpen; }
    // The underlying stream; null while closed.
    std::istream* Stream() { return stream.get(); }

    // Typed reads raise EndOfStreamException past the end of the data and
    // InvalidOperationException while closed.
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
    std::optional<std::string> ReadString() override { return ReadCharArrayAsString(); }
    // Decodes count UTF-16 units of UTF-8 text; fewer when the data ends first.
    std::optional<std::u16string> ReadCharArray(int32_t count) override;
    // min(length, data length - position), 0 or less when nothing remains (nothing is read).
    int32_t ReadBytes(int32_t length, std::vector<uint8_t>& buffer) override;
    // The whole data, whatever the position; null while closed.
    std::optional<std::vector<uint8_t>> ReadAllBytes() override;
    // A 16-bit count, then count bytes, each the character of that code (0 to 255).
    std::optional<std::string> ReadCharArrayAsString() override;
    int32_t FileLength() override { return static_cast<int32_t>(FileLengthLong()); }
    int64_t FileLengthLong() override;
    // A negative offset is an IOException.
    void Seek(int64_t offset) override;
    int32_t Pos() override;

    // The path given to Open(path); null after Open(byteArray).
    std::optional<std::string> FilePath;

  private:
    void ReadExactly(uint8_t* out, size_t count);
    template <class T>
    T ReadLittleEndian();

    bool isFileOpen = false;
    std::unique_ptr<std::istream> stream;
};

}  // namespace town
