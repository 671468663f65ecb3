// The binary readers of the M tools. Input: a count n (first byte), the chunk size (second
// byte), n operation bytes, then the data. The stream reader runs the operations over the data:
// each typed read gives the little-endian value at its position and moves past it, or raises
// EndOfStreamException where the data is too short. Every value read is written through the chunk
// writer (chunk size from the input) and read back through the chunk reader, which must give the
// same values.
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "foundation/Exception.h"
#include "foundation/mtools/MBinaryReader.h"
#include "foundation/mtools/MBuffer.h"
#include "foundation/mtools/MBufferReader.h"
#include "foundation/mtools/MBufferWriter.h"
#include "support/FuzzSupport.h"

namespace {

using town::fuzz::Check;

enum Op {
    kByte,
    kSByte,
    kUShort,
    kShort,
    kUInt,
    kInt,
    kULong,
    kLong,
    kFloat,
    kDouble,
    kText,
    kOps
};

using Read = std::variant<uint8_t, int8_t, uint16_t, int16_t, uint32_t, int32_t, uint64_t, int64_t,
                          float, double, std::string>;

template <class T>
T LittleEndianAt(const std::vector<uint8_t>& data, size_t at) {
    uint8_t bytes[sizeof(T)];
    for (size_t i = 0; i < sizeof(T); ++i) bytes[i] = data[at + i];
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

// Bytes each operation reads (a text: its 16-bit count, then that many).
constexpr size_t kWidth[kOps] = {1, 1, 2, 2, 4, 4, 8, 8, 4, 8, 2};

// One read through either reader.
Read ReadAs(Op op, town::MReader& r) {
    switch (op) {
        case kByte:
            return r.ReadByte();
        case kSByte:
            return r.ReadSByte();
        case kUShort:
            return r.ReadUShort();
        case kShort:
            return r.ReadShort();
        case kUInt:
            return r.ReadUInt();
        case kInt:
            return r.ReadInt();
        case kULong:
            return r.ReadULong();
        case kLong:
            return r.ReadLong();
        case kFloat:
            return r.ReadFloat();
        case kDouble:
            return r.ReadDouble();
        default:
            return r.ReadCharArrayAsString().value_or("(null)");
    }
}

// A read through the stream reader, checked against the data itself.
Read ReadChecked(Op op, town::MBinaryReader& r, const std::vector<uint8_t>& data) {
    size_t at = static_cast<size_t>(r.Pos());
    size_t end = at + kWidth[op];
    if (op == kText && end <= data.size()) end += LittleEndianAt<uint16_t>(data, at);
    Read value;
    try {
        value = ReadAs(op, r);
    } catch (const town::EndOfStreamException&) {
        Check(end > data.size(), "end of stream raised inside the data");
        throw;
    }
    Check(end <= data.size(), "a value was read past the end of the data");
    Check(static_cast<size_t>(r.Pos()) == end, "a read moved elsewhere");
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (!std::is_same_v<T, std::string>) {
                T expected = LittleEndianAt<T>(data, at);
                Check(std::memcmp(&v, &expected, sizeof(T)) == 0, "a value differs from its bytes");
            }
        },
        value);
    return value;
}

void Write(town::MBufferWriter& writer, const Read& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                writer.WriteCharArrayAsString(v);
            } else {
                writer.Write(v);
            }
        },
        value);
}

// Floating-point values compare by their bits, so NaNs compare too.
bool SameBits(const Read& a, const Read& b) {
    if (a.index() != b.index()) return false;
    return std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            const T& w = std::get<T>(b);
            if constexpr (std::is_same_v<T, std::string>) {
                return v == w;
            } else {
                return std::memcmp(&v, &w, sizeof(T)) == 0;
            }
        },
        a);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
    if (size < 2) return 0;
    size_t count = std::min<size_t>(input[0], size - 2);
    // A chunk holds values shorter than itself: from just over the widest number up.
    int32_t chunk = 9 + input[1] % 56;
    std::vector<Op> ops;
    for (size_t i = 0; i < count; ++i) ops.push_back(static_cast<Op>(input[2 + i] % kOps));
    std::vector<uint8_t> data(input + 2 + count, input + size);

    town::MBinaryReader reader;
    bool open = reader.Open(data);
    Check(open == !data.empty(), "the stream reader opens exactly the non-empty data");
    std::vector<std::pair<Op, Read>> values;
    for (Op op : ops) {
        try {
            values.emplace_back(op, ReadChecked(op, reader, data));
        } catch (const town::EndOfStreamException&) {
            break;
        } catch (const town::InvalidOperationException&) {
            Check(!open, "an open reader raised a closed-reader failure");
            break;
        }
    }

    // A text longer than one chunk is refused by the writer and writes nothing.
    town::MBufferWriter writer(chunk);
    std::vector<std::pair<Op, Read>> written;
    for (const auto& [op, value] : values) {
        try {
            Write(writer, value);
            written.emplace_back(op, value);
        } catch (const town::ArgumentException&) {
            Check(op == kText, "the writer refused a number");
            // UTF-8 of bytes: at least as long as the text's units.
            size_t units = std::get<std::string>(value).size();
            Check(units + 4 >= size_t(town::MBuffer::NormalisedSize(chunk)),
                  "the writer refused a text that fits a chunk");
        }
    }
    std::vector<std::shared_ptr<town::MBuffer>> chunks;
    for (int32_t i = 0; i < writer.BuffersCount(); ++i) {
        const std::vector<uint8_t>* storage = nullptr;
        int32_t length = writer.GetBuffer(storage, i);
        chunks.push_back(std::make_shared<town::MBuffer>(
            std::vector<uint8_t>(storage->begin(), storage->begin() + length)));
    }
    town::MBufferReader back;
    back.SetBuffers(chunks);
    for (const auto& [op, value] : written) {
        Read again;
        try {
            again = ReadAs(op, back);
        } catch (const town::EndOfStreamException&) {
            town::fuzz::Fail("a written value cannot be read back");
        }
        Check(SameBits(value, again), "a value reads back differently");
    }
    return 0;
}
