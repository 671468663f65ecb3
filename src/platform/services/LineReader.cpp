#include "platform/services/LineReader.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/services/Utf8.h"

namespace town::platform {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the valid UTF-8 sequence at text[i], or 0 when it is malformed; `consumed`
// gets the bytes that belong to the malformed part (at least 1).
size_t ValidSequence(const std::string& text, size_t i, size_t& consumed) {
    return Utf8::SequenceLength(reinterpret_cast<const unsigned char*>(text.data()) + i,
                                text.size() - i, consumed);
}

// The offset of the first byte at or after `from` that is not ASCII, or text.size().
size_t NextNonAscii(const std::string& text, size_t from) {
    size_t i = from;
    const size_t n = text.size();
    while (i + 8 <= n) {
        uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        if (word & 0x8080808080808080ULL) break;
        i += 8;
    }
    while (i < n && static_cast<uint8_t>(text[i]) < 0x80) ++i;
    return i;
}

}  // namespace

LineReader::LineReader(std::istream& stream) {
    // Take the stream's length when it can tell it, so the text is read in one piece.
    std::streampos start = stream.tellg();
    if (start != std::streampos(-1) && stream.seekg(0, std::ios::end)) {
        std::streamoff length = stream.tellg() - start;
        stream.seekg(start);
        if (length > 0) {
            text_.resize(static_cast<size_t>(length));
            stream.read(text_.data(), length);
            text_.resize(static_cast<size_t>(stream.gcount()));
        }
    } else {
        stream.clear();
    }
    char buffer[65536];
    while (stream) {
        stream.read(buffer, sizeof buffer);
        text_.append(buffer, static_cast<size_t>(stream.gcount()));
    }
    if (stream.bad()) {
        failed_ = true;
        text_.clear();
        return;
    }
    Prepare();
}

LineReader::LineReader(std::string text) : text_(std::move(text)) { Prepare(); }

void LineReader::Prepare() {
    if (text_.starts_with("\xEF\xBB\xBF")) text_.erase(0, 3);
    size_t i = NextNonAscii(text_, 0);
    if (i == text_.size()) return;
    ascii_ = false;
    // Mend only when needed: most content is plain ASCII or valid UTF-8.
    std::string mended;
    bool changed = false;
    size_t copied = 0;
    while (i < text_.size()) {
        size_t consumed = 0;
        size_t length = ValidSequence(text_, i, consumed);
        if (length > 0) {
            i = NextNonAscii(text_, i + length);
            continue;
        }
        if (!changed) {
            mended.reserve(text_.size() + 8);
            changed = true;
        }
        mended.append(text_, copied, i - copied);
        mended.append(kReplacement);
        i += consumed;
        copied = i;
        i = NextNonAscii(text_, i);
    }
    if (changed) {
        mended.append(text_, copied, std::string::npos);
        text_ = std::move(mended);
    }
}

bool LineReader::ReadLine(std::string_view& line) {
    const size_t n = text_.size();
    if (pos_ >= n) return false;
    const char* data = text_.data();
    // The line ends at the first LF or CR; CR is rare, so look for LF first and then for a CR
    // before it.
    // The next LF is remembered, so text with CR ends only is not searched again per line.
    if (nextLf_ == std::string::npos || nextLf_ < pos_) {
        const void* lf = std::memchr(data + pos_, '\n', n - pos_);
        nextLf_ = lf ? static_cast<size_t>(static_cast<const char*>(lf) - data) : n;
    }
    size_t end = nextLf_;
    const void* cr = std::memchr(data + pos_, '\r', end - pos_);
    if (cr) end = static_cast<size_t>(static_cast<const char*>(cr) - data);
    line = std::string_view(data + pos_, end - pos_);
    if (end < n && data[end] == '\r' && end + 1 < n && data[end + 1] == '\n') ++end;
    pos_ = end + 1;
    return true;
}

std::optional<std::string> LineReader::ReadLine() {
    std::string_view line;
    if (!ReadLine(line)) return std::nullopt;
    return std::string(line);
}

}  // namespace town::platform
