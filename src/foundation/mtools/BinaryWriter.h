// Writes typed values in the platform's binary layout, the one BinaryReader reads, into an
// in-memory buffer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Writer.h"

namespace town {

class BinaryWriter : public Writer {
  public:
    BinaryWriter() = default;
    // The path is not used: the output stays in memory.
    explicit BinaryWriter(const std::string& localPath) {}

    using Writer::Write;

    // Starts a new, empty output; the path is not used.
    void Open(const std::string& localPath) { binaryWriter.clear(); }
    // The output stays readable.
    void Close() {}
    // What was written since construction or the last Open.
    const std::vector<uint8_t>& GetBytes() const { return binaryWriter; }

    void Write(bool value) override;
    void Write(uint8_t value) override;
    void Write(int16_t value) override;
    void Write(uint16_t value) override;
    void Write(int32_t value) override;
    void Write(uint32_t value) override;
    void Write(float value) override;
    void Write(double value) override;
    void Write(const platform::Vector2& value) override;
    void Write(const platform::Vector3& value) override;
    void Write(const AlignedBox& value) override;
    // The UTF-8 byte count in 7-bit groups, low group first, then the bytes.
    void Write(const std::string& value) override;
    // An absent text is a zero count in two groups (0x80 0x00), which plain string reads take
    // as "": a form the count never has otherwise, so the layout stays as it was.
    void WriteNullable(const std::optional<std::string>& value) override;

  private:
    template <class T>
    void PutLittleEndian(T value);

    std::vector<uint8_t> binaryWriter;
};

}  // namespace town
