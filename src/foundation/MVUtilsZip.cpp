// Gzip compression of texts and bytes in memory, on zlib.
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <string>

#include "foundation/Exception.h"
#include "foundation/MVUtils.h"

namespace town {

namespace {

// Deflate level of the gzip streams we write.
constexpr int kZipLevel = 6;
// Window bits plus 16: zlib writes and reads the gzip wrapper instead of the zlib one.
constexpr int kGzipWindowBits = 15 + 16;
// The size of each decompressed piece read from the stream.
constexpr size_t kUnzipChunk = 1024;

std::string ZlibMessage(const z_stream& stream, int code) {
    return stream.msg ? stream.msg : zError(code);
}

// Ends a zlib stream however its user leaves.
struct InflateEnd {
    z_stream* stream;
    ~InflateEnd() { inflateEnd(stream); }
};
struct DeflateEnd {
    z_stream* stream;
    ~DeflateEnd() { deflateEnd(stream); }
};

// Room for the whole result when the stream is the single member we write: the gzip trailer
// ends with the member's length (mod 2^32). The hint is capped by deflate's largest ratio, so a
// false trailer costs no more than a fixed multiple of the input.
size_t InitialUnzipSize(std::span<const uint8_t> input) {
    if (input.size() < 18) return kUnzipChunk;
    const uint8_t* t = input.data() + input.size() - 4;
    size_t hint = static_cast<size_t>(t[0]) | static_cast<size_t>(t[1]) << 8 |
                  static_cast<size_t>(t[2]) << 16 | static_cast<size_t>(t[3]) << 24;
    constexpr size_t kMaxRatio = 1032;
    constexpr size_t kMaxHint = size_t{1} << 26;
    hint = std::min({hint, input.size() * kMaxRatio, kMaxHint});
    return hint + kUnzipChunk;
}

// The first gzip member of input, decompressed in pieces of kUnzipChunk bytes straight into
// the result (a byte vector or a text), which grows geometrically.
template <class Out>
Out Inflate(std::span<const uint8_t> input) {
    z_stream stream{};
    int code = inflateInit2(&stream, kGzipWindowBits);
    if (code != Z_OK) throw InvalidOperationException("zlib: " + ZlibMessage(stream, code));
    InflateEnd end{&stream};

    Out out(InitialUnzipSize(input), '\0');
    const uint8_t* next = input.data();
    size_t left = input.size();
    size_t written = 0;
    for (;;) {
        if (out.size() - written < kUnzipChunk)
            out.resize(std::max(out.size() * 2, kUnzipChunk * 4));
        stream.next_in = const_cast<Bytef*>(next);
        stream.avail_in = static_cast<uInt>(std::min<size_t>(left, UINT_MAX));
        size_t fed = stream.avail_in;
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + written);
        stream.avail_out = static_cast<uInt>(kUnzipChunk);
        code = inflate(&stream, Z_NO_FLUSH);
        next += fed - stream.avail_in;
        left -= fed - stream.avail_in;
        written += kUnzipChunk - stream.avail_out;
        if (code == Z_STREAM_END) break;  // the first member ends the stream
        if (code == Z_OK) continue;
        // Z_BUF_ERROR: no progress without more input, so the stream stops before its end.
        std::string message =
            code == Z_BUF_ERROR ? "Truncated gzip stream (zlib: " + ZlibMessage(stream, code) + ")"
                                : "Not a gzip stream (zlib: " + ZlibMessage(stream, code) + ")";
        throw FormatException(message);
    }
    out.resize(written);
    return out;
}

}  // namespace

std::vector<uint8_t> MVUtils::Zip(std::string_view str) {
    return Zip(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(str.data()), str.size()));
}

std::vector<uint8_t> MVUtils::Zip(std::span<const uint8_t> bytedata) {
    z_stream stream{};
    int code = deflateInit2(&stream, kZipLevel, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY);
    if (code != Z_OK) throw InvalidOperationException("zlib: " + ZlibMessage(stream, code));
    DeflateEnd end{&stream};

    std::vector<uint8_t> out;
    // One pass when the input fits zlib's 32-bit counters: the bound is never exceeded.
    if (bytedata.size() <= UINT_MAX / 2) out.resize(deflateBound(&stream, bytedata.size()));
    const uint8_t* next = bytedata.data();
    size_t left = bytedata.size();
    size_t written = 0;
    do {
        if (written == out.size()) out.resize(std::max<size_t>(out.size() * 2, 64));
        stream.next_in = const_cast<Bytef*>(next);
        stream.avail_in = static_cast<uInt>(std::min<size_t>(left, UINT_MAX));
        size_t room = std::min<size_t>(out.size() - written, UINT_MAX);
        stream.next_out = out.data() + written;
        stream.avail_out = static_cast<uInt>(room);
        size_t fed = stream.avail_in;
        code = deflate(&stream, fed == left ? Z_FINISH : Z_NO_FLUSH);
        next += fed - stream.avail_in;
        left -= fed - stream.avail_in;
        written += room - stream.avail_out;
        if (code == Z_STREAM_ERROR)
            throw InvalidOperationException("zlib: " + ZlibMessage(stream, code));
    } while (code != Z_STREAM_END);
    out.resize(written);
    return out;
}

std::vector<uint8_t> MVUtils::UnzipToBytes(std::span<const uint8_t> input) {
    return Inflate<std::vector<uint8_t>>(input);
}

std::string MVUtils::Unzip(std::span<const uint8_t> input) { return Inflate<std::string>(input); }

}  // namespace town
