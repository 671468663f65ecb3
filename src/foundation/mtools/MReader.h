// The sequential binary reading interface of the MTools readers; every operation has a neutral
// default so that a reader implements only what its backing offers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace town {

class MReader {
  public:
    virtual ~MReader() = default;

    virtual bool Open(const std::string& path) { return false; }
    virtual bool Open(std::vector<uint8_t> byteArray) { return false; }
    virtual void Close() {}
    virtual bool IsOpen() { return false; }
    virtual uint8_t ReadByte() { return 0; }
    virtual int8_t ReadSByte() { return 0; }
    virtual uint16_t ReadUShort() { return 0; }
    virtual int16_t ReadShort() { return 0; }
    virtual uint32_t ReadUInt() { return 0; }
    virtual int32_t ReadInt() { return 0; }
    virtual uint64_t ReadULong() { return 0; }
    virtual int64_t ReadLong() { return 0; }
    virtual float ReadFloat() { return 0; }
    virtual float ReadSingle() { return 0; }
    virtual double ReadDouble() { return 0; }
    virtual std::optional<std::string> ReadString() { return std::nullopt; }
    // count UTF-16 code units.
    virtual std::optional<std::u16string> ReadCharArray(int32_t count) { return std::nullopt; }
    // Reads up to length bytes into buffer from index 0 (the buffer grows to length when
    // shorter) and gives how many were read.
    virtual int32_t ReadBytes(int32_t length, std::vector<uint8_t>& buffer) { return 0; }
    virtual std::optional<std::vector<uint8_t>> ReadAllBytes() { return std::nullopt; }
    virtual std::optional<std::string> ReadCharArrayAsString() { return std::nullopt; }
    virtual int32_t FileLength() { return 0; }
    virtual int64_t FileLengthLong() { return 0; }
    // Moves to the absolute position offset, counted from the start.
    virtual void Seek(int64_t offset) {}
    virtual int32_t Pos() { return 0; }

  protected:
    // The UTF-8 text of count bytes, each the character of that code (0 to 255).
    static std::string TextOfBytes(const uint8_t* bytes, size_t count);
};

}  // namespace town
