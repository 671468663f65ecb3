// Parses one typed CSV sheet: the type line, then data rows of typed cells.
#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/CSVTypeInfo.h"
#include "foundation/mtools/MArray.h"
#include "foundation/mtools/MObject.h"
#include "platform/services/LineReader.h"

namespace town {

class DatabaseManagerCells;

// Line 1 declares the columns ("i_id,s_name,f_rate"); each later line that is not made of
// ',' and '_' only is a row. A cell that does not convert to its column's type, or a row with
// more cells than columns, is logged and raised as a FormatException: the sheet is unusable.
class CVSReader {
  public:
    using Row = MArray<MObject>;
    using RowPtr = std::shared_ptr<Row>;

    CVSReader();
    explicit CVSReader(const std::string& filePath);
    // sourceName names the stream in failure messages.
    explicit CVSReader(std::unique_ptr<std::istream> stream,
                       const std::string& sourceName = "stream");
    ~CVSReader();
    CVSReader(const CVSReader&) = delete;
    CVSReader& operator=(const CVSReader&) = delete;

    // Both give false when already open; otherwise they open a line reader, parse the type
    // line at once and give IsOpen(). A bad type line raises a FormatException.
    bool Open(const std::string& path);
    bool Open(std::unique_ptr<std::istream> stream, const std::string& sourceName = "stream");
    bool IsOpen() const { return isFileOpen; }
    void Close();

    // The next raw line; none at the end.
    std::optional<std::string> ReadLine();
    void ParseTypeLine();
    void SetTypeData(std::string_view data, int32_t colNum);
    // True when every character is ',' or '_' (so also for an empty line).
    static bool IsSkipLine(std::string_view str);
    // The next data row; none at the end. When key is empty on entry it receives the row key.
    RowPtr ParseLine(std::optional<std::string>& key);
    // ParseLine into packed cells: the row is left open in cells (see
    // DatabaseManagerCells::BeginRow); false at the end.
    bool ParseLine(std::optional<std::string>& key, DatabaseManagerCells& cells);
    // Blanks off both ends, then control characters U+0001 to U+001F off both ends.
    static std::string_view TrimString(std::string_view str);

    int32_t GetRowCount() const { return MAX_ROWS; }
    int32_t GetColCount() const { return MAX_COLUMNS; }
    int32_t GetCellBytesOffset() const { return CELLS_BYTES_OFFSET; }
    int32_t GetKeyBytesOffset() const { return KEY_BYTES_OFFSET; }
    std::vector<CSVTypeInfo>& GetTypeInfoTable() { return typeLookUp; }
    // The length of the whole text being read, 0 when none is open.
    size_t TextBytes() const { return reader ? reader->Text().size() : 0; }

    // The length of a text as the binary files count it: UTF-16 code units.
    static int32_t TextLength(std::string_view text);

  private:
    bool OpenReader(std::unique_ptr<platform::LineReader> lineReader);
    [[noreturn]] void FailCell(std::string_view cell) const;
    // TextLength, at once for text known to be ASCII.
    int32_t Length(std::string_view text) const;
    // Splits a data line into trimmed cell texts (leading commas already dropped).
    void SplitCells(std::string_view line);
    // Reads the next data row, giving each converted cell to sink; false at the end.
    template <class Sink>
    bool ParseCells(std::optional<std::string>& key, Sink& sink);

    int32_t CELLS_BYTES_OFFSET = 0;
    int32_t KEY_BYTES_OFFSET = 0;
    int32_t MAX_ROWS = -1;
    int32_t MAX_COLUMNS = -1;
    std::vector<CSVTypeInfo> typeLookUp;
    bool isFileOpen = false;
    std::unique_ptr<platform::LineReader> reader;
    std::string sourceName_;
    bool asciiOnly_ = false;
    std::vector<std::string_view> cells_;
};

}  // namespace town
