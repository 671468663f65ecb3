/*
 * Reads a typed sheet one row at a time. Opening parses the type line into typeLookUp and
 * MAX_COLUMNS, against which each later row is checked. For a row, ParseCells passes over filler
 * lines, SplitCells cuts the line into trimmed views, and each view is converted by its column's
 * type code and given to a sink, which builds either shared MObjects or packed cells. The views in
 * cells_ refer to the line the reader gave, so they are meant for the current row only. The two
 * byte counters add up across rows.
 */
#include "content/CVSReader.h"

#include <bit>
#include <cstring>
#include <fstream>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <utility>

#include "content/DatabaseManagerCells.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "platform/services/DecimalText.h"
#include "platform/services/FileSystem.h"

namespace town {
namespace {

bool IsAsciiBlank(unsigned char c) { return c == ' ' || (c >= 0x09 && c <= 0x0D); }

// Non-ASCII white space: U+0085, U+00A0, U+1680, U+2000-U+200A, U+2028, U+2029, U+202F,
// U+205F, U+3000.
bool IsWideBlank(char32_t cp) {
    return cp == 0x85 || cp == 0xA0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) ||
           cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F || cp == 0x3000;
}

// Length of the white-space character at the front of text, 0 when there is none.
size_t LeadingBlank(std::string_view text) {
    // text must not be empty, as its first byte is read unchecked; TrimString tests this before
    // each call.
    auto b0 = static_cast<unsigned char>(text[0]);
    if (b0 < 0x80) return IsAsciiBlank(b0) ? 1 : 0;
    if (b0 >= 0xC2 && b0 <= 0xDF && text.size() >= 2) {
        // U+00A0 is stored as C2 A0: (0x02 << 6) | 0x20 = 0xA0, a blank of two bytes.
        char32_t cp = ((b0 & 0x1F) << 6) | (static_cast<unsigned char>(text[1]) & 0x3F);
        return IsWideBlank(cp) ? 2 : 0;
    }
    if (b0 >= 0xE0 && b0 <= 0xEF && text.size() >= 3) {
        char32_t cp = ((b0 & 0x0F) << 12) | ((static_cast<unsigned char>(text[1]) & 0x3F) << 6) |
                      (static_cast<unsigned char>(text[2]) & 0x3F);
        return IsWideBlank(cp) ? 3 : 0;
    }
    return 0;
}

// Length of the white-space character at the back of text, 0 when there is none.
size_t TrailingBlank(std::string_view text) {
    size_t n = text.size();
    auto last = static_cast<unsigned char>(text[n - 1]);
    if (last < 0x80) return IsAsciiBlank(last) ? 1 : 0;
    size_t start = n - 1;
    // Steps back over at most two continuation bytes, since the longest blank takes three bytes.
    while (start > 0 && n - start < 3 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
        --start;
    }
    size_t length = n - start;
    // The blank must reach exactly to the end. For C2 A0 80 the walk back gives length 3 but
    // LeadingBlank gives 2, so nothing is trimmed.
    return LeadingBlank(text.substr(start)) == length ? length : 0;
}

// Bytes from 0x80 up fail this test whether char is signed or not, so parts of multi-byte
// characters are never taken for controls.
bool IsControl(char c) { return c >= 0x01 && c <= 0x1F; }

// A printable ASCII character, which trimming never removes.
inline bool IsPlainEnd(char c) {
    auto b = static_cast<unsigned char>(c);
    return b > 0x20 && b < 0x80;
}

// The first ',' or '"' at or after p, or end; eight bytes at a time.
const char* NextCommaOrQuote(const char* p, const char* end) {
    // The lowest bits of the word must hold the first byte of the text for the lowest flag to be
    // the first match. Other byte orders use the plain loop alone.
    if constexpr (std::endian::native == std::endian::little) {
        constexpr uint64_t kOnes = 0x0101010101010101ULL;
        constexpr uint64_t kHighs = 0x8080808080808080ULL;
        while (end - p >= 8) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            // A byte equal to the wanted character becomes zero here. Subtracting one then sets
            // its high bit, which is the flag looked for below.
            uint64_t commas = word ^ (kOnes * ',');
            uint64_t quotes = word ^ (kOnes * '"');
            // The lowest flagged byte is exact: a zero byte of either difference.
            uint64_t found =
                ((commas - kOnes) & ~commas & kHighs) | ((quotes - kOnes) & ~quotes & kHighs);
            // A flag sits in bit 7 of its byte, so a comma in the third byte gives bit 23, and 23
            // >> 3 = 2 is its offset.
            if (found) return p + (std::countr_zero(found) >> 3);
            p += 8;
        }
    }
    while (p < end && *p != ',' && *p != '"') ++p;
    return p;
}

// The common integer form, an optional '-' and one to nine digits, at once; false for any
// other text, which goes to DecimalText (same value for every text taken here).
inline bool QuickInt(std::string_view text, int32_t& out) {
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p < end && *p == '-';
    p += negative;
    const auto digits = end - p;
    // Nine digits reach 999999999 at most, which fits int32_t, so the loop needs no overflow
    // check. A lone '-' leaves no digits and is refused.
    if (digits < 1 || digits > 9) return false;
    int32_t value = 0;
    for (; p < end; ++p) {
        // A character below '0' wraps to a large unsigned number, so the one comparison rejects
        // both sides of the digit range.
        auto d = static_cast<unsigned>(*p - '0');
        if (d > 9) return false;
        value = value * 10 + static_cast<int32_t>(d);
    }
    out = negative ? -value : value;
    return true;
}

// The common float form, an optional '-', digits and an optional point with digits (nine
// characters at most, no exponent), by DecimalText's exact short path; false for any other text.
inline bool QuickFloat(std::string_view text, float& out) {
    static constexpr float kPowers[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                        1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
    const char* p = text.data();
    const char* const end = p + text.size();
    const bool negative = p < end && *p == '-';
    p += negative;
    // Nine characters keep the mantissa within uint32_t. They also keep fraction at eight or less,
    // as the point takes one of them, so kPowers is never indexed past its end.
    if (end - p > 9) return false;
    uint32_t mantissa = 0;
    int digits = 0;
    int fraction = 0;
    for (unsigned d; p < end && (d = static_cast<unsigned>(*p - '0')) <= 9; ++p, ++digits) {
        mantissa = mantissa * 10 + d;
    }
    if (p < end && *p == '.') {
        ++p;
        for (unsigned d; p < end && (d = static_cast<unsigned>(*p - '0')) <= 9; ++p, ++fraction) {
            mantissa = mantissa * 10 + d;
        }
        digits += fraction;
    }
    // Integers up to 2^24 and the powers in the table are exact as floats, so the single division
    // below rounds only once. "-12.5" gives mantissa 125 and fraction 1, then 125 / 10 = 12.5,
    // then the sign. Texts without a digit, such as "-" or ".", are refused here.
    if (p != end || digits == 0 || mantissa > (uint32_t{1} << 24)) return false;
    auto m = static_cast<float>(mantissa);
    float value = fraction == 0 ? m * kPowers[0] : m / kPowers[fraction];
    out = negative ? -value : value;
    return true;
}

}  // namespace

CVSReader::CVSReader() = default;

// The result of Open is not passed on, so after a missing file the caller learns of it from
// IsOpen().
CVSReader::CVSReader(const std::string& filePath) { Open(filePath); }

CVSReader::CVSReader(std::unique_ptr<std::istream> stream, const std::string& sourceName) {
    Open(std::move(stream), sourceName);
}

CVSReader::~CVSReader() { Close(); }

bool CVSReader::Open(const std::string& path) {
    if (isFileOpen) return false;
    if (!platform::FileSystem::FileExists(path)) {
        MVUtils::DebugLog("CSVReader: Couldn't open file: " + path);
        return false;
    }
    std::ifstream file(path, std::ios::in | std::ios::binary);
    if (!file.is_open()) {
        MVUtils::DebugLog("CSVReader: Couldn't open file: " + path);
        return false;
    }
    sourceName_ = path;
    // file is a local that ends with this call, so the line reader has to take the whole text
    // while it is being constructed.
    return OpenReader(std::make_unique<platform::LineReader>(file));
}

bool CVSReader::Open(std::unique_ptr<std::istream> stream, const std::string& sourceName) {
    if (isFileOpen) return false;
    if (!stream) {
        MVUtils::DebugLog("CSVReader: Invalid File Stream");
        return false;
    }
    sourceName_ = sourceName;
    return OpenReader(std::make_unique<platform::LineReader>(*stream));
}

bool CVSReader::OpenReader(std::unique_ptr<platform::LineReader> lineReader) {
    reader = std::move(lineReader);
    asciiOnly_ = reader->IsAscii();
    isFileOpen = true;
    ParseTypeLine();
    return IsOpen();
}

// Only the line reader is released; the column table and the byte counts can still be read after
// closing.
void CVSReader::Close() {
    if (!isFileOpen) return;
    reader.reset();
    isFileOpen = false;
}

// Moves the same read position that ParseLine uses, so a line taken here is not seen again as a
// row.
std::optional<std::string> CVSReader::ReadLine() {
    if (!reader) return std::nullopt;
    return reader->ReadLine();
}

void CVSReader::ParseTypeLine() {
    std::string_view line;
    bool hasLine = reader && reader->ReadLine(line);
    if (!hasLine || line.empty()) {
        std::string message = "CSVReader: invalid type line in " + sourceName_;
        MVUtils::ErrorLog(message);
        throw FormatException(message);
    }
    typeLookUp.clear();
    size_t start = 0;
    int32_t column = 0;
    while (true) {
        size_t comma = line.find(',', start);
        std::string_view field = line.substr(
            start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        // A field needs its type letter and one more character. "s_" passes with an empty name,
        // while the empty field after a trailing comma makes the whole type line invalid.
        if (field.size() < 2) {
            std::string message = "CSVReader: invalid type line in " + sourceName_;
            MVUtils::ErrorLog(message);
            throw FormatException(message);
        }
        typeLookUp.emplace_back();
        SetTypeData(field, column++);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    MAX_COLUMNS = column;
}

void CVSReader::SetTypeData(std::string_view data, int32_t colNum) {
    if (colNum < 0) return;
    // Columns skipped over by a larger colNum are filled with the default kOther, so their cells
    // stay empty.
    if (static_cast<size_t>(colNum) >= typeLookUp.size()) typeLookUp.resize(colNum + 1);
    CSVTypeInfo& info = typeLookUp[colNum];
    char letter = data.empty() ? '\0' : data[0];
    info.id = letter == 's'   ? CSVTypeInfo::kText
              : letter == 'i' ? CSVTypeInfo::kInteger
              : letter == 'f' ? CSVTypeInfo::kFloat
                              : CSVTypeInfo::kOther;
    // The second character is dropped whatever it is: "i_id" gives kInteger and the name "id".
    info.colName = data.size() > 2 ? std::string(data.substr(2)) : std::string();
}

bool CVSReader::IsSkipLine(std::string_view str) {
    for (char c : str) {
        if (c != ',' && c != '_') return false;
    }
    return true;
}

std::string_view CVSReader::TrimString(std::string_view str) {
    // Most cells start and end with printable ASCII: nothing to trim.
    if (!str.empty()) {
        auto front = static_cast<unsigned char>(str.front());
        auto back = static_cast<unsigned char>(str.back());
        if (front > 0x20 && front < 0x80 && back > 0x20 && back < 0x80) return str;
    }
    // Blanks go first and controls second, with no further round. A blank that stood behind a
    // control character therefore stays: U+0001, space, "a" becomes " a".
    while (!str.empty()) {
        size_t blank = LeadingBlank(str);
        if (blank == 0) break;
        str.remove_prefix(blank);
    }
    while (!str.empty()) {
        size_t blank = TrailingBlank(str);
        if (blank == 0) break;
        str.remove_suffix(blank);
    }
    while (!str.empty() && IsControl(str.front())) str.remove_prefix(1);
    while (!str.empty() && IsControl(str.back())) str.remove_suffix(1);
    return str;
}

int32_t CVSReader::TextLength(std::string_view text) {
    // One ASCII letter, one two-byte character and one four-byte character are seven bytes but
    // count 1 + 1 + 2 = 4 units.
    int32_t units = 0;
    for (char c : text) {
        auto b = static_cast<unsigned char>(c);
        if ((b & 0xC0) != 0x80) ++units;  // each sequence start is one unit ...
        if (b >= 0xF0) ++units;           // ... and a four-byte one needs a surrogate pair
    }
    return units;
}

int32_t CVSReader::Length(std::string_view text) const {
    return asciiOnly_ ? static_cast<int32_t>(text.size()) : TextLength(text);
}

void CVSReader::FailCell(std::string_view cell) const {
    std::string message = "CSVReader failed to convert: " + std::string(cell) +
                          ". string length: " + std::to_string(Length(cell));
    MVUtils::ErrorLog(message);
    throw FormatException(message);
}

void CVSReader::SplitCells(std::string_view line) {
    // Clearing keeps the vector's capacity, so rows of similar width need no new allocation.
    cells_.clear();
    const char* const data = line.data();
    const char* const end = data + line.size();
    const char* start = data;
    const char* p = data;
    const auto push = [&](const char* cellEnd) {
        std::string_view cell(start, static_cast<size_t>(cellEnd - start));
        // Most cells start and end with printable ASCII: nothing to trim.
        if (cell.empty() || !IsPlainEnd(cell.front()) || !IsPlainEnd(cell.back())) {
            cell = TrimString(cell);
        }
        cells_.push_back(cell);
        start = cellEnd + 1;
    };
    while (true) {
#ifdef __SSE2__
        // Sixteen bytes at a time while no quote character is met: every comma ends a cell.
        const __m128i commas = _mm_set1_epi8(',');
        const __m128i quotes = _mm_set1_epi8('"');
        // Only whole blocks within the line are loaded; a tail shorter than sixteen bytes is left
        // to the byte loop.
        while (end - p >= 16) {
            __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            auto quoteMask =
                static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, quotes)));
            auto commaMask =
                static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, commas)));
            // For a first quote at bit 5 the lowest set bit is 32, and 32 - 1 = 31 keeps just the
            // commas at bits 0 to 4. Commas after the quote may belong to quoted text.
            if (quoteMask) commaMask &= (quoteMask & (0u - quoteMask)) - 1;  // before the quote
            while (commaMask) {
                push(p + std::countr_zero(commaMask));
                // Clears the lowest set bit, so the commas are handled from left to right.
                commaMask &= commaMask - 1;
            }
            if (quoteMask) {
                // p stops on the quote itself, so that the loop below counts it. start still marks
                // the beginning of the cell, which may lie in an earlier block.
                p += std::countr_zero(quoteMask);
                break;
            }
            p += 16;
        }
#endif
        // The rest of the current cell, byte by byte. Quote state: 0 plain, 1 quoted, 2 closed.
        int quoteState = 0;
        while (true) {
            p = NextCommaOrQuote(p, end);
            // The last cell is pushed even when empty, so "a," gives two cells. A quote that is
            // never closed takes the rest of the line into one cell.
            if (p == end) {
                push(end);
                return;
            }
            if (*p == '"') {
                // The state stops at 2, so a third quote in the same cell does not open quoting
                // again. In "a,b",c the first comma is met in state 1 and kept, the second in
                // state 2 and ends the cell.
                if (quoteState < 2) ++quoteState;
            } else if (quoteState != 1) {
                push(p);
                // push has moved start past the comma; scanning resumes there, back in the block
                // loop.
                p = start;
                break;
            }
            ++p;
        }
    }
}

template <class Sink>
bool CVSReader::ParseCells(std::optional<std::string>& key, Sink& sink) {
    if (!reader) return false;
    std::string_view line;
    do {
        if (!reader->ReadLine(line)) return false;
    } while (IsSkipLine(line));
    // With the leading commas gone, the first cell left is matched with column 0: ",,5,x" is read
    // as "5" and "x" for columns 0 and 1.
    size_t first = line.find_first_not_of(',');
    line.remove_prefix(first == std::string_view::npos ? line.size() : first);
    SplitCells(line);

    const auto count = static_cast<int32_t>(cells_.size());
    sink.Begin(count);
    for (int32_t n = 0; n < count; ++n) {
        std::string_view cell = cells_[n];
        // Only the first cell can fill the key, and it does so with any quotes still on. A key
        // already set by the caller is kept, and then KEY_BYTES_OFFSET does not grow.
        if (!key) {
            key.emplace(cell);
            KEY_BYTES_OFFSET += 2 + Length(cell);
        }
        // Must come before typeLookUp[n], which is not bounds-checked. A row with fewer cells than
        // columns is accepted and simply ends early.
        if (n >= MAX_COLUMNS) FailCell(cell);
        switch (typeLookUp[n].id) {
            case CSVTypeInfo::kText: {
                int32_t length = Length(cell);
                // Counted before the quotes are dropped: a quoted abc has length 5 and adds 7.
                CELLS_BYTES_OFFSET += 2 + length;
                std::string_view text = cell;
                // A cell of just two quotes is left as it is. Inner quotes are kept too, since
                // nothing but the two ends is cut.
                if (length > 2 && text.front() == '"') {
                    // Drop the opening quote and the last character, whatever it is.
                    size_t last = text.size() - 1;
                    // Moves back to the first byte of the last character, so a multi-byte
                    // character is dropped whole instead of being cut in the middle.
                    while (last > 1 && (static_cast<unsigned char>(text[last]) & 0xC0) == 0x80) {
                        --last;
                    }
                    text = text.substr(1, last - 1);
                }
                sink.Text(text);
                break;
            }
            case CSVTypeInfo::kInteger: {
                int32_t quick;
                // Texts such as 2147483647, with ten digits, are valid but too long for the quick
                // form and go to the full parser, which decides on failure.
                if (QuickInt(cell, quick)) {
                    sink.Int(quick);
                } else {
                    auto value = platform::DecimalText::ParseInt32(cell);
                    if (!value) FailCell(cell);
                    sink.Int(*value);
                }
                CELLS_BYTES_OFFSET += 4;
                break;
            }
            case CSVTypeInfo::kFloat: {
                float quick;
                if (QuickFloat(cell, quick)) {
                    sink.Float(quick);
                } else {
                    auto value = platform::DecimalText::ParseFloat(cell);
                    if (!value) FailCell(cell);
                    sink.Float(*value);
                }
                CELLS_BYTES_OFFSET += 4;
                break;
            }
            default:
                // The sink still receives a cell, so later cells keep their column positions; the
                // cell's text is dropped and adds nothing to the byte count.
                sink.Empty();
                break;
        }
    }
    return true;
}

namespace {

// Cells made as MObjects in one block per row, each cell handle sharing ownership of the block.
struct RowSink {
    std::shared_ptr<std::vector<MObject>> block;
    CVSReader::RowPtr row;
    // The same two, unowned, for the cell loop.
    std::vector<MObject>* cells = nullptr;
    CVSReader::Row* slots = nullptr;

    void Begin(int32_t count) {
        block = std::make_shared<std::vector<MObject>>();
        // The handles made in Added() point at elements of this block. Reserving the full count
        // keeps emplace_back from reallocating and leaving them dangling.
        block->reserve(static_cast<size_t>(count));
        row = std::make_shared<CVSReader::Row>(count);
        cells = block.get();
        slots = row.get();
    }
    // The handle points at one cell but shares ownership of the block, so a single cell still held
    // elsewhere keeps the memory of the whole row alive.
    void Added() { slots->addObject(std::shared_ptr<MObject>(block, &cells->back())); }
    void Text(std::string_view text) {
        cells->emplace_back(std::string(text));
        Added();
    }
    void Int(int32_t value) {
        cells->emplace_back(value);
        Added();
    }
    void Float(float value) {
        cells->emplace_back(value);
        Added();
    }
    void Empty() {
        cells->emplace_back();
        Added();
    }
};

struct PackedSink {
    // Borrowed from the caller of ParseLine, and needed only while that call runs.
    DatabaseManagerCells& cells;

    void Begin(int32_t) { cells.BeginRow(); }
    void Text(std::string_view text) { cells.AddText(text); }
    void Int(int32_t value) { cells.AddInt(value); }
    void Float(float value) { cells.AddFloat(value); }
    void Empty() { cells.AddEmpty(); }
};

}  // namespace

CVSReader::RowPtr CVSReader::ParseLine(std::optional<std::string>& key) {
    RowSink sink;
    if (!ParseCells(key, sink)) return nullptr;
    // The block outlives the sink through the cell handles stored in the row.
    return std::move(sink.row);
}

bool CVSReader::ParseLine(std::optional<std::string>& key, DatabaseManagerCells& cells) {
    PackedSink sink{cells};
    return ParseCells(key, sink);
}

}  // namespace town
