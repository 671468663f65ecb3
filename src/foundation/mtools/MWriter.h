// The sequential binary writing interface of the MTools writers; every operation has a neutral
// default so that a writer implements only what its backing offers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace town {

class MWriter {
  public:
    virtual ~MWriter() = default;

    virtual bool Open(const std::string& filename) { return false; }
    virtual bool Open(const std::string& filename, bool deleteExisting) { return false; }
    virtual bool Open(const std::string& filename, bool deleteExisting, bool createDirectory) {
        return false;
    }
    virtual bool Open(const std::string& filename, bool deleteExisting, bool createDirectory,
                      const std::optional<std::string>& backupExt) {
        return false;
    }
    virtual bool IsOpen() { return false; }
    virtual void Close() {}

    virtual void Write(uint8_t value) {}
    // One UTF-16 code unit.
    virtual void Write(char16_t value) {}
    virtual void Write(uint16_t value) {}
    virtual void Write(int16_t value) {}
    virtual void Write(uint32_t value) {}
    virtual void Write(int32_t value) {}
    virtual void Write(uint64_t value) {}
    virtual void Write(int64_t value) {}
    virtual void Write(int8_t value) {}
    virtual void Write(float value) {}
    virtual void Write(double value) {}
    // A text; std::nullopt is the null string.
    virtual void Write(const std::optional<std::string>& str) {}
    // A char array of UTF-16 code units (an empty view stands for a null array too).
    virtual void Write(std::u16string_view chars) {}
    // The first length units of chars; a length outside 0 to the array's size is an
    // ArgumentException.
    virtual void Write(std::u16string_view chars, int32_t length) {}
    virtual void Flush() {}
    virtual void WriteCharArrayAsString(const std::optional<std::string>& str) {}
    virtual void WriteRawString(const std::optional<std::string>& str) {}
    // Moves to the absolute position offset, counted from the start.
    virtual void Seek(int64_t offset) {}
    virtual int32_t Pos() { return 0; }

    // A string literal or other C text is a string (nullptr the null string), never a bool.
    void Write(const char* str) {
        Write(str == nullptr ? std::optional<std::string>() : std::optional<std::string>(str));
    }
    // Kinds whose meaning would be a guess: a plain char (byte or code unit?), a bool (which
    // would become a 32-bit number) and pointers to other text.
    void Write(char) = delete;
    void Write(bool) = delete;
    void Write(wchar_t) = delete;
    void Write(char8_t) = delete;
    void Write(char32_t) = delete;

  protected:
    // The first length units of chars; a length outside 0 to the array's size is an
    // ArgumentException.
    static std::u16string_view CharArrayPrefix(std::u16string_view chars, int32_t length);
    // The unit count as countBytes little-endian bytes (none for 0), then the low byte of each
    // unit.
    static std::vector<uint8_t> CountedLowBytes(std::u16string_view units, size_t countBytes);
};

}  // namespace town
