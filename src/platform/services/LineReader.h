// Reads UTF-8 text line by line, as the content sheets are read.
#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

namespace town::platform {

// The whole text is taken in at construction. A leading byte-order mark is dropped, each
// malformed UTF-8 sequence becomes U+FFFD, and a line ends at LF, CR or CR LF; a final line
// end adds no empty line.
class LineReader {
  public:
    // Reads the stream to its end; a stream that fails while being read gives no lines and
    // ReadFailed() is true.
    explicit LineReader(std::istream& stream);
    explicit LineReader(std::string text);

    // The next line without its end, valid while the reader lives; false after the last line.
    bool ReadLine(std::string_view& line);
    std::optional<std::string> ReadLine();

    bool ReadFailed() const { return failed_; }
    // Whether every byte of the text is ASCII.
    bool IsAscii() const { return ascii_; }
    // The text after the mark was dropped and the bytes mended.
    const std::string& Text() const { return text_; }

  private:
    void Prepare();

    std::string text_;
    size_t pos_ = 0;
    size_t nextLf_ = std::string::npos;  // unknown
    bool failed_ = false;
    bool ascii_ = true;
};

}  // namespace town::platform
