// The spreadsheet database: every typed sheet of the content, with typed cell lookups.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "content/CSVTypeInfo.h"
#include "content/DatabaseManagerCells.h"
#include "content/RowKeyIndex.h"
#include "foundation/mtools/MArray.h"
#include "foundation/mtools/MDictionary.h"
#include "foundation/mtools/MObject.h"

namespace town {

class MBinaryReader;
class MBinaryWriter;

// Sheets are loaded from the sheet list "Database_LookUp.csv" (row key = sheet name, cell 1 =
// its file). A load is built aside and replaces the database only when it succeeds. Each sheet
// keeps a key -> row index and a column-name -> column index beside its ordered rows, so
// lookups by name take constant time. Cells are kept packed (DatabaseManagerCells); a row's
// handles are made when first asked for.
class DatabaseManager {
  public:
    using Row = MArray<MObject>;
    using RowPtr = std::shared_ptr<Row>;
    using Cell = std::shared_ptr<MObject>;
    using Sheet = MDictionary<Row>;
    using SheetPtr = std::shared_ptr<Sheet>;
    using Sheets = MDictionary<Sheet>;

    // What is known of one loaded sheet.
    class SheetInfo {
      public:
        int32_t indexInDatabase = 0;
        // Bytes the row keys and the cells take in the binary data file.
        int32_t keyBytesOffset = 0;
        int32_t cellBytesOffset = 0;
        int32_t numCol = 0;
        int32_t numRow = 0;
        std::string fileName;
        // Column names lower-cased (ASCII), with their type codes.
        std::vector<CSVTypeInfo> typeInfo;
    };

    static constexpr int32_t cVersion = 1;

    DatabaseManager();
    // The one database of the game, made empty on first use.
    static DatabaseManager& Instance();

    void Initialize() { bInitialized = true; }
    bool HasData() const;
    // The number of sheet infos; 0 while not initialised.
    int32_t SheetCount() const;

    // Loads the sheet list and every sheet it names. A cell that does not convert, or a bad
    // type line, raises a FormatException and leaves the database as it was. True when the
    // list named at least one sheet (the database is replaced then, and also when it named
    // none but could be read).
    bool LoadDatabaseFromCSV(const std::string& fileName);
    // One sheet file parsed on its own; sheetNum -1 reads it as a sheet list (names kept as
    // written). The database itself is not changed.
    SheetPtr LoadDataSheet(const std::string& fileName, int32_t sheetNum);
    // The patched sheet file, else the shipped one; none when both are absent or empty.
    static std::unique_ptr<std::istream> LoadFileData(const std::string& fileName);

    int32_t GetSheetIndex(std::string_view sheetName) const;
    // 0 for an unknown sheet.
    int32_t GetNumRows(std::string_view sheetName) const;
    bool HasRow(std::string_view sheetName, std::string_view rowName) const;
    bool HasRow(int32_t sheetIDX, std::string_view rowName) const;
    // -1 for a missing key, an unknown sheet index or an absent row.
    int32_t GetRowIndex(int32_t sheetID, const std::optional<std::string>& rowID) const;
    RowPtr GetEntireRow(std::string_view sheetName, std::string_view rowName) const;
    // A hint that the row is read soon (its cells are fetched toward the cache); nothing for a
    // position that is no row.
    void PrefetchRow(int32_t sheetID, int32_t rowID) const;
    // Empty for an unknown sheet.
    std::vector<std::string> GetHeaderRow(std::string_view sheetName) const;
    // The sheet's own key array (not a copy); a new empty array for an unknown sheet. Callers
    // must not change it.
    std::shared_ptr<MArray<std::string>> GetSheetKeys(std::string_view sheetName) const;
    int32_t GetColumnIndexInSheet(int32_t sheetIdx, std::string_view columnName) const;
    int32_t GetColumnIndexInSheet(std::string_view sheetName, std::string_view columnName) const;

    // Failures are logged as errors unless failOk; a position inside a short row, or an index
    // past the last sheet or row, gives none quietly.
    Cell GetCell(std::string_view sheetName, std::string_view rowName, std::string_view columnName,
                 bool failOk) const;
    Cell GetCell(std::string_view sheetName, std::string_view rowName, int32_t columnIndex,
                 bool failOk) const;
    Cell GetCell(int32_t sheetID, int32_t rowID, std::string_view columnName, bool failOk) const;
    Cell GetCell(int32_t sheetID, int32_t rowID, int32_t columnID, bool failOk) const;

    // The integer slot; no cell raises a NullReferenceException after the log line.
    int32_t GetIntCell(std::string_view sheetName, std::string_view rowName,
                       std::string_view columnName) const;
    int32_t GetIntCell(std::string_view sheetName, std::string_view rowName,
                       int32_t columnIndex) const;
    int32_t GetIntCell(int32_t sheetID, int32_t rowID, std::string_view columnName) const;
    int32_t GetIntCell(int32_t sheetID, int32_t rowID, int32_t columnID) const;
    // The float slot; no cell raises a NullReferenceException after the log line.
    float GetFloatCell(std::string_view sheetName, std::string_view rowName,
                       std::string_view columnName) const;
    float GetFloatCell(int32_t sheetID, int32_t rowID, std::string_view columnName) const;
    float GetFloatCell(int32_t sheetID, int32_t rowID, int32_t columnID) const;
    // The text slot; none for no cell or a number cell, nothing logged.
    std::optional<std::string> GetStringCell(std::string_view sheetName, std::string_view rowName,
                                             std::string_view columnName) const;
    std::optional<std::string> GetStringCell(int32_t sheetID, int32_t rowID,
                                             std::string_view columnName) const;
    std::optional<std::string> GetStringCell(int32_t sheetID, int32_t rowID,
                                             int32_t columnID) const;

    // The binary form: an instruction file (sheet infos) and a data file (keys and cells),
    // written to the persistent data folder and read from the first folder that has them. A
    // short or damaged file gives false with an error line and leaves the database as it was.
    // A save replaces the file whole: one that fails (a text of more than 65,535 units is an
    // ArgumentException) leaves the old file as it was.
    void SaveBinaryInstruction(const std::string& fileName) const;
    bool LoadBinaryInstruction(const std::string& fileName, std::vector<SheetInfo>& infos) const;
    void SaveBinaryData(const std::string& fileName) const;
    bool LoadDatabaseFromInstruction(const std::string& instructionFileName,
                                     const std::string& dbDataFileName);
    void WriteDictionaryToBinaryData(MBinaryWriter& writer, const Sheet& dictionary,
                                     int32_t sheetID) const;
    static void WriteAllKeysToBinaryData(MBinaryWriter& writer, const MArray<std::string>& keys);
    // A short row is written with empty values in its missing columns.
    void WriterAllValuesToBinaryData(MBinaryWriter& writer, const Row& rowData,
                                     int32_t sheetID) const;
    static SheetPtr ReadSheetDictionaryFromBinaryData(MBinaryReader& reader, const SheetInfo& info);
    static std::vector<std::string> ReadAllKeysFromBinaryData(MBinaryReader& reader,
                                                              int32_t numKeys);
    static RowPtr ReadAllValuesFromBinaryData(MBinaryReader& reader, int32_t numColumns,
                                              const SheetInfo& info);

  private:
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    using NameIndex = std::unordered_map<std::string, int32_t, TextHash, std::equal_to<>>;

    using Cells = DatabaseManagerCells;
    // One loaded sheet: its name, cells and lookup tables.
    struct SheetIndex {
        std::string name;
        // Shared by copies of the database, as their rows are.
        std::shared_ptr<Cells> cells;
        RowKeyIndex rows;
        NameIndex columns;
    };
    // A whole database, as built by a load before it replaces the current one.
    struct Contents {
        std::vector<SheetInfo> infos;
        std::vector<SheetIndex> indexes;
        NameIndex sheetNames;
    };
    // A parsed sheet with its info and row index (no cells: an empty sheet).
    struct ParsedSheet {
        std::unique_ptr<Cells> cells;
        SheetInfo info;
        RowKeyIndex rows;
    };
    // A cell found by a lookup: its sheet's cells, row and column.
    struct CellRef {
        const Cells* cells = nullptr;
        int32_t row = 0;
        int32_t column = 0;
        explicit operator bool() const { return cells != nullptr; }
    };

    ParsedSheet ParseSheet(const std::string& fileName, int32_t sheetNum) const;
    // Appends a sheet under its name (a name already present keeps its first sheet).
    static void AddSheet(Contents& contents, const std::string& name, ParsedSheet parsed);
    void Adopt(Contents contents);
    const Cells* FindSheet(std::string_view sheetName, int32_t& index) const;
    const Cells* SheetAt(int32_t index) const;
    // Rows and cells by position, without making handles; the lookups' log lines.
    const Cells* FindRow(std::string_view sheetName, std::string_view rowName, int32_t& row) const;
    const Cells* RowAt(int32_t sheetID, int32_t rowID) const;
    static CellRef CellAt(const Cells* cells, int32_t row, int32_t column);
    static Cell Handle(const CellRef& ref);
    CellRef FindCell(std::string_view sheetName, std::string_view rowName,
                     std::string_view columnName, bool failOk) const;
    CellRef FindCell(std::string_view sheetName, std::string_view rowName, int32_t columnIndex,
                     bool failOk) const;
    CellRef FindCell(int32_t sheetID, int32_t rowID, std::string_view columnName,
                     bool failOk) const;
    CellRef FindCell(int32_t sheetID, int32_t rowID, int32_t columnID, bool failOk) const;
    static std::string Lower(std::string_view text);
    [[noreturn]] static void NoCell(const std::string& where);

    bool bInitialized = false;
    std::vector<SheetInfo> sheetTypeInfo;
    std::vector<SheetIndex> sheetIndexes;
    NameIndex sheetNames;
};

}  // namespace town
