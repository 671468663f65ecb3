// Writer into a list of in-memory chunks; a value never straddles two chunks, and the chunks can
// be taken out one by one as byte arrays.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/mtools/MArray.h"
#include "foundation/mtools/MBuffer.h"
#include "foundation/mtools/MWriter.h"

namespace town {

class MBufferWriter : public MWriter {
  public:
    // bufferSize: the size asked for each chunk (normalised as MBuffer does).
    explicit MBufferWriter(int32_t bufferSize);

    using MWriter::Open;
    using MWriter::Write;

    // The chunk writer needs no file: these give true and do nothing.
    bool Open(const std::string& filename, bool deleteExisting, bool createDirectory) override {
        return true;
    }
    bool Open(const std::string& filename, bool deleteExisting, bool createDirectory,
              const std::optional<std::string>& backupEXT) override {
        return true;
    }
    bool IsOpen() override { return true; }

    // A value that does not fit into one empty chunk is an ArgumentException and writes nothing.
    void Write(uint8_t value) override;
    // The low 8 bits of the code unit (2 bytes are reserved for it).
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
    // A 32-bit count of UTF-16 units, then the low byte of each; null is count 0.
    void Write(const std::optional<std::string>& str) override { WriteCharArrayAsString(str); }
    // A 32-bit count, then the low byte of each unit.
    void Write(std::u16string_view chars) override;
    void Write(std::u16string_view chars, int32_t length) override;
    void WriteCharArrayAsString(const std::optional<std::string>& str) override;
    // The low byte of each UTF-16 unit, no count; null writes nothing.
    void WriteRawString(const std::optional<std::string>& str) override;
    // Moves to offset counted over the chunks' data; later writes overwrite from there and go
    // on in the following chunk when a value does not fit. An offset outside the data is an
    // ArgumentException.
    void Seek(int64_t offset) override;
    // Bytes written before the write position, over all chunks.
    int32_t Pos() override;

    int32_t BuffersCount() const { return mBuffersList.count(); }
    // The chunk's own storage (longer than its data) and its data length; null and 0 for an idx
    // that names no chunk.
    int32_t GetBuffer(const std::vector<uint8_t>*& buffer, int32_t idx) const;

  private:
    void AllocateSpace(int64_t space);
    void Put(const uint8_t* bytes, int32_t count);
    template <class T>
    void PutLittleEndian(T value);
    void PutCounted(std::u16string_view units);

    std::shared_ptr<MBuffer> mCurrentBuffer;
    MArray<MBuffer> mBuffersList;
    int32_t mDefaultBufferSize;
};

}  // namespace town
