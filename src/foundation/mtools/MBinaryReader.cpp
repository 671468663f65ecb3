/*
 * Reads little-endian numbers, counted texts and raw bytes from either a file on disk or an array
 * in memory. Both sources sit behind one std::istream, so the reading code is the same for the
 * two. An Open must succeed before the typed reads, which throw on a closed reader, and Close must
 * come before another Open. Calls that run into the end clear the stream's error flags, because a
 * stream left in a failed state would refuse later seeks and position queries.
 */
#include "foundation/mtools/MBinaryReader.h"

#include <filesystem>
#include <fstream>
#include <streambuf>

#include "foundation/Exception.h"
#include "foundation/Utf16.h"
#include "foundation/mtools/LittleEndian.h"

namespace town {

namespace {

// A read-only stream buffer over bytes it owns.
class ByteBuffer : public std::streambuf {
  public:
    // The get area points straight into bytes_, so the whole array is available at once. No refill
    // is defined, and the base class reports end of file when the area is used up.
    explicit ByteBuffer(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {
        char* begin = reinterpret_cast<char*>(bytes_.data());
        setg(begin, begin, begin + bytes_.size());
    }

  protected:
    // Also serves position queries, which arrive as an offset of 0 from the current place. With 10
    // bytes and the position at 4, an offset of 3 from there gives 7. A target before the start
    // returns -1 and leaves the position alone.
    pos_type seekoff(off_type off, std::ios_base::seekdir dir,
                     std::ios_base::openmode which) override {
        if (!(which & std::ios_base::in)) return pos_type(off_type(-1));
        off_type base = dir == std::ios_base::beg   ? 0
                        : dir == std::ios_base::cur ? gptr() - eback()
                                                    : egptr() - eback();
        off_type target = base + off;
        if (target < 0) return pos_type(off_type(-1));
        // Past the end the position stays at the end: every read there finds no data.
        if (target > egptr() - eback()) target = egptr() - eback();
        setg(eback(), eback() + target, egptr());
        return pos_type(target);
    }
    pos_type seekpos(pos_type pos, std::ios_base::openmode which) override {
        return seekoff(off_type(pos), std::ios_base::beg, which);
    }

  private:
    std::vector<uint8_t> bytes_;
};

// Holds the buffer so that it is built before the stream that uses it.
struct ByteBufferHolder {
    explicit ByteBufferHolder(std::vector<uint8_t> bytes) : buffer(std::move(bytes)) {}
    ByteBuffer buffer;
};

class ByteStream : private ByteBufferHolder, public std::istream {
  public:
    explicit ByteStream(std::vector<uint8_t> bytes)
        : ByteBufferHolder(std::move(bytes)), std::istream(&buffer) {}
};

// The error_code overloads report failure through ec instead of throwing, so a path that cannot be
// examined counts as no file.
bool IsFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec) && !std::filesystem::is_directory(path, ec);
}

}  // namespace

// The result of Open is dropped here, so a failed open shows only in later calls: typed reads
// throw, while FileLengthLong and Pos give 0.
MBinaryReader::MBinaryReader(const std::string& path) { Open(path); }

MBinaryReader::MBinaryReader(std::vector<uint8_t> byteArray) { Open(std::move(byteArray)); }

MBinaryReader::~MBinaryReader() { MBinaryReader::Close(); }

bool MBinaryReader::Open(const std::string& path) {
    // An open reader refuses a second source and keeps the one it has.
    if (isFileOpen || !IsFile(path)) return false;
    try {
        auto file = std::make_unique<std::ifstream>(path, std::ios::binary);
        if (!file->is_open()) return false;
        // The members change only after the file has opened, so a missing or locked file leaves
        // the reader closed.
        FilePath = path;
        stream = std::move(file);
        isFileOpen = true;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool MBinaryReader::Open(std::vector<uint8_t> byteArray) {
    // An empty array is refused like a failed open, so the reader stays closed.
    if (isFileOpen || byteArray.empty()) return false;
    try {
        stream = std::make_unique<ByteStream>(std::move(byteArray));
        FilePath = std::nullopt;
        isFileOpen = true;
        return true;
    } catch (const std::exception&) {
        stream.reset();
        return false;
    }
}

// FilePath keeps its value after closing; the next successful Open replaces it.
void MBinaryReader::Close() {
    if (!isFileOpen) return;
    // Closing a read-only file cannot lose data; the handle is released either way.
    stream.reset();
    isFileOpen = false;
}

// A short read still consumes what was there: with 2 bytes left and 4 wanted, both are taken, the
// position ends at the end of the data and the exception follows.
void MBinaryReader::ReadExactly(uint8_t* out, size_t count) {
    if (!isFileOpen) throw InvalidOperationException("The reader is not open.");
    stream->read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count));
    if (static_cast<size_t>(stream->gcount()) != count) {
        stream->clear();
        throw EndOfStreamException("Unable to read beyond the end of the stream.");
    }
}

template <class T>
T MBinaryReader::ReadLittleEndian() {
    uint8_t bytes[sizeof(T)];
    ReadExactly(bytes, sizeof(T));
    return LittleEndian::Decode<T>(bytes);
}

uint8_t MBinaryReader::ReadByte() { return ReadLittleEndian<uint8_t>(); }
int8_t MBinaryReader::ReadSByte() { return ReadLittleEndian<int8_t>(); }
uint16_t MBinaryReader::ReadUShort() { return ReadLittleEndian<uint16_t>(); }
int16_t MBinaryReader::ReadShort() { return ReadLittleEndian<int16_t>(); }
uint32_t MBinaryReader::ReadUInt() { return ReadLittleEndian<uint32_t>(); }
int32_t MBinaryReader::ReadInt() { return ReadLittleEndian<int32_t>(); }
uint64_t MBinaryReader::ReadULong() { return ReadLittleEndian<uint64_t>(); }
int64_t MBinaryReader::ReadLong() { return ReadLittleEndian<int64_t>(); }
float MBinaryReader::ReadFloat() { return ReadLittleEndian<float>(); }
double MBinaryReader::ReadDouble() { return ReadLittleEndian<double>(); }

// The 16-bit prefix counts bytes, not characters, so a text holds at most 65535 bytes. This
// differs from the 7-bit groups of BinaryReader, and the two string layouts cannot be
// interchanged.
std::optional<std::string> MBinaryReader::ReadCharArrayAsString() {
    uint16_t count = ReadUShort();
    std::vector<uint8_t> bytes(count);
    ReadExactly(bytes.data(), count);
    return TextOfBytes(bytes.data(), bytes.size());
}

// The count is in UTF-16 units, while the stream holds UTF-8, so each pass decodes one whole
// sequence. The result is shorter than count when the data ends or when a surrogate pair would
// overshoot; a count of 0 or less gives an empty text.
std::optional<std::u16string> MBinaryReader::ReadCharArray(int32_t count) {
    if (!isFileOpen) throw InvalidOperationException("The reader is not open.");
    std::u16string out;
    auto next = [&]() -> int {
        int c = stream->get();
        if (c == std::char_traits<char>::eof()) stream->clear();
        return c;
    };
    while (static_cast<int32_t>(out.size()) < count) {
        int lead = next();
        if (lead < 0) break;
        // The lead byte tells how many continuation bytes to expect: 0xE2 expects 2. A stray
        // continuation byte expects none and is decoded alone.
        int extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        std::string sequence(1, static_cast<char>(lead));
        for (int k = 0; k < extra; ++k) {
            int c = stream->peek();
            if (c == std::char_traits<char>::eof()) {
                stream->clear();
                break;
            }
            // Only peeked at so far, a byte that does not continue the sequence stays in the
            // stream as the next lead.
            if ((c & 0xC0) != 0x80) break;
            sequence.push_back(static_cast<char>(next()));
        }
        std::u16string units = Utf16::FromUtf8(sequence);
        // A pair of surrogates that does not fit is left for the next read.
        if (static_cast<int32_t>(out.size() + units.size()) > count) {
            // Steps back by the bytes really taken. With count 1, a four-byte character makes 2
            // units, so the position returns by 4 and the result is empty.
            stream->seekg(-static_cast<std::streamoff>(sequence.size()), std::ios::cur);
            break;
        }
        out += units;
    }
    return out;
}

int32_t MBinaryReader::ReadBytes(int32_t length, std::vector<uint8_t>& buffer) {
    // The buffer grows when too small but never shrinks, so the returned count, not its size,
    // tells how much was read. Asking for 10 bytes with 4 left gives a buffer of at least 10 and a
    // result of 4.
    if (buffer.size() < static_cast<size_t>(length < 0 ? 0 : length)) buffer.resize(length);
    if (!isFileOpen) return 0;
    int64_t remaining = FileLengthLong() - static_cast<int64_t>(stream->tellg());
    int64_t n = length < remaining ? length : remaining;
    if (n <= 0) return static_cast<int32_t>(n);
    stream->read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(n));
    n = stream->gcount();
    stream->clear();
    return static_cast<int32_t>(n);
}

// Starts from the beginning wherever the position was, and leaves it after the last byte read. A
// closed reader gives nullopt, which differs from an empty vector.
std::optional<std::vector<uint8_t>> MBinaryReader::ReadAllBytes() {
    if (!isFileOpen) return std::nullopt;
    stream->clear();
    stream->seekg(0, std::ios::beg);
    std::vector<uint8_t> bytes(static_cast<size_t>(FileLengthLong()));
    stream->read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(stream->gcount()));
    stream->clear();
    return bytes;
}

// Measures by seeking to the end and then restores the position, so it can be called between
// reads.
int64_t MBinaryReader::FileLengthLong() {
    if (!isFileOpen) return 0;
    std::streampos here = stream->tellg();
    stream->seekg(0, std::ios::end);
    std::streampos end = stream->tellg();
    stream->seekg(here);
    return static_cast<int64_t>(end);
}

void MBinaryReader::Seek(int64_t offset) {
    if (!isFileOpen) return;
    if (offset < 0) {
        throw IOException("An attempt was made to move the position before the beginning.");
    }
    // Flags are cleared first because seekg does nothing on a failed stream.
    stream->clear();
    stream->seekg(static_cast<std::streamoff>(offset), std::ios::beg);
}

int32_t MBinaryReader::Pos() {
    // A closed reader gives 0, the same as an open one at its start.
    if (!isFileOpen) return 0;
    return static_cast<int32_t>(stream->tellg());
}

}  // namespace town
