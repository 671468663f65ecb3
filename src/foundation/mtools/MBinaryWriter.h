// Little-endian writer over a file: the writing side of the device files' binary layout.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "foundation/mtools/MWriter.h"

namespace town {

class MBinaryWriter : public MWriter {
  public:
    // The longest text Write(string) takes: its count is 16 bits wide.
    static constexpr size_t kMaxStringLength = 65535;

    MBinaryWriter() = default;
    // Opens filename to write over it from its start without cutting it.
    explicit MBinaryWriter(const std::string& filename);
    ~MBinaryWriter() override;
    MBinaryWriter(const MBinaryWriter&) = delete;
    MBinaryWriter& operator=(const MBinaryWriter&) = delete;

    using MWriter::Write;

    bool Open(const std::string& filename) override;
    bool Open(const std::string& filename, bool deleteExisting) override;
    bool Open(const std::string& filename, bool deleteExisting, bool createDirectory) override;
    // Gives true at once when already open. With a backup extension the existing file is first
    // moved to filename + "." + backupExt (an older backup is deleted); with deleteExisting it is
    // deleted; with createDirectory a missing folder is created. An existing file is written
    // over from its start, never cut. A failure is logged and gives false.
    bool Open(const std::string& filename, bool deleteExisting, bool createDirectory,
              const std::optional<std::string>& backupExt) override;
    bool IsOpen() override { return mIsOpen; }
    const std::optional<std::string>& GetFilePath() const { return FilePath; }
    void Close() override;

    // Writes raise InvalidOperationException while closed and IOException when the file
    // refuses the bytes.
    void Write(uint8_t value) override;
    // The UTF-8 form of the code unit, 1 to 3 bytes (a lone surrogate as U+FFFD).
    void Write(char16_t value) override;
    void Write(uint16_t value) override;
    void Write(int16_t value) override;
    void Write(uint32_t value) override;
    void Write(int32_t value) override;
    void Write(uint64_t value) override;
    void Write(int64_t value) override;
    void Write(int8_t value) override;
    void Write(float value) override;
    void Write(double value) override;
    void Write(const std::optional<std::string>& str) override { WriteCharArrayAsString(str); }
    // The UTF-8 bytes of the units, no count.
    void Write(std::u16string_view chars) override;
    void Write(std::u16string_view chars, int32_t length) override;
    // The bytes as they are, no count.
    void Write(std::span<const uint8_t> bytes);
    void Flush() override;
    // A 16-bit count of UTF-16 units, then the low byte of each unit; null is count 0. A text
    // of more than kMaxStringLength units is an ArgumentException and writes nothing.
    void WriteCharArrayAsString(const std::optional<std::string>& str) override;
    // The low byte of each UTF-16 unit, no count; null writes nothing.
    void WriteRawString(const std::optional<std::string>& str) override;
    // A negative offset is an IOException.
    void Seek(int64_t offset) override;
    int32_t Pos() override;

  private:
    void Put(const void* bytes, size_t count);
    template <class T>
    void PutLittleEndian(T value);

    std::optional<std::string> FilePath;
    bool mIsOpen = false;
    std::unique_ptr<std::fstream> stream;
};

}  // namespace town
