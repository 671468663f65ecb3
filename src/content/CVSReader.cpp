#include "content/CVSReader.h"

#include <bit>
#include <cstring>
#include <fstream>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
#include <utility>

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
    auto b0 = static_cast<unsigned char>(text[0]);
    if (b0 < 0x80) return IsAsciiBlank(b0) ? 1 : 0;
    if (b0 >= 0xC2 && b0 <= 0xDF && text.size() >= 2) {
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
    while (start > 0 && n - start < 3 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) {
        --start;
    }
    size_t length = n - start;
    return LeadingBlank(text.substr(start)) == length ? length : 0;
}

bool IsControl(char c) { return c >= 0x01 && c <= 0x1F; }

// The first ',' or '"' at or after p, or end; eight bytes at a time.
const char* NextCommaOrQuote(const char* p, const char* end) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr uint64_t kOnes = 0x0101010101010101ULL;
        constexpr uint64_t kHighs = 0x8080808080808080ULL;
        while (end - p >= 8) {
            uint64_t word;
            std::memcpy(&word, p, 8);
            uint64_t commas = word ^ (kOnes * ',');
            uint64_t quotes = word ^ (kOnes * '"');
            // The lowest flagged byte is exact: a zero byte of either difference.
            uint64_t found =
                ((commas - kOnes) & ~commas & kHighs) | ((quotes - kOnes) & ~quotes & kHighs);
            if (found) return p + (std::countr_zero(found) >> 3);
            p += 8;
        }
    }
    while (p < end && *p != ',' && *p != '"') ++p;
    return p;
}

}  // namespace

CVSReader::CVSReader() = default;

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

void CVSReader::Close() {
    if (!isFileOpen) return;
    reader.reset();
    isFileOpen = false;
}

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
    if (static_cast<size_t>(colNum) >= typeLookUp.size()) typeLookUp.resize(colNum + 1);
    CSVTypeInfo& info = typeLookUp[colNum];
    char letter = data.empty() ? '\0' : data[0];
    info.id = letter == 's'   ? CSVTypeInfo::kText
              : letter == 'i' ? CSVTypeInfo::kInteger
              : letter == 'f' ? CSVTypeInfo::kFloat
                              : CSVTypeInfo::kOther;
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
    cells_.clear();
    const char* const data = line.data();
    const char* const end = data + line.size();
    const char* start = data;
    const char* p = data;
    const auto push = [&](const char* cellEnd) {
        cells_.push_back(TrimString(std::string_view(start, static_cast<size_t>(cellEnd - start))));
        start = cellEnd + 1;
    };
    while (true) {
#ifdef __SSE2__
        // Sixteen bytes at a time while no quote character is met: every comma ends a cell.
        const __m128i commas = _mm_set1_epi8(',');
        const __m128i quotes = _mm_set1_epi8('"');
        while (end - p >= 16) {
            __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            auto quoteMask =
                static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, quotes)));
            auto commaMask =
                static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, commas)));
            if (quoteMask) commaMask &= (quoteMask & (0u - quoteMask)) - 1;  // before the quote
            while (commaMask) {
                push(p + std::countr_zero(commaMask));
                commaMask &= commaMask - 1;
            }
            if (quoteMask) {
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
            if (p == end) {
                push(end);
                return;
            }
            if (*p == '"') {
                if (quoteState < 2) ++quoteState;
            } else if (quoteState != 1) {
                push(p);
                p = start;
                break;
            }
            ++p;
        }
    }
}

CVSReader::RowPtr CVSReader::ParseLine(std::optional<std::string>& key) {
    if (!reader) return nullptr;
    std::string_view line;
    do {
        if (!reader->ReadLine(line)) return nullptr;
    } while (IsSkipLine(line));
    size_t first = line.find_first_not_of(',');
    line.remove_prefix(first == std::string_view::npos ? line.size() : first);
    SplitCells(line);

    const auto count = static_cast<int32_t>(cells_.size());
    // One block holds the row's cells, each built in place; each cell handle shares ownership
    // of the block.
    auto block = std::make_shared<std::vector<MObject>>();
    block->reserve(cells_.size());
    auto row = std::make_shared<Row>(count);
    for (int32_t n = 0; n < count; ++n) {
        std::string_view cell = cells_[n];
        if (!key) {
            key.emplace(cell);
            KEY_BYTES_OFFSET += 2 + Length(cell);
        }
        if (n >= MAX_COLUMNS) FailCell(cell);
        switch (typeLookUp[n].id) {
            case CSVTypeInfo::kText: {
                int32_t length = Length(cell);
                CELLS_BYTES_OFFSET += 2 + length;
                std::string_view text = cell;
                if (length > 2 && text.front() == '"') {
                    // Drop the opening quote and the last character, whatever it is.
                    size_t last = text.size() - 1;
                    while (last > 1 && (static_cast<unsigned char>(text[last]) & 0xC0) == 0x80) {
                        --last;
                    }
                    text = text.substr(1, last - 1);
                }
                block->emplace_back(std::string(text));
                break;
            }
            case CSVTypeInfo::kInteger: {
                auto value = platform::DecimalText::ParseInt32(cell);
                if (!value) FailCell(cell);
                block->emplace_back(*value);
                CELLS_BYTES_OFFSET += 4;
                break;
            }
            case CSVTypeInfo::kFloat: {
                auto value = platform::DecimalText::ParseFloat(cell);
                if (!value) FailCell(cell);
                block->emplace_back(*value);
                CELLS_BYTES_OFFSET += 4;
                break;
            }
            default:
                block->emplace_back();
                break;
        }
        row->addObject(std::shared_ptr<MObject>(block, &block->back()));
    }
    return row;
}

}  // namespace town
