/*
 * Loads a list of sheets from CSV files and answers lookups by sheet, row and column, given by
 * name or by number. ParseSheet reads one file; LoadDatabaseFromCSV runs it on the list, then on
 * each sheet the list names, and Adopt puts the gathered result in place. A sheet's number is its
 * position in both sheetTypeInfo and sheetIndexes, and sheetNames maps names to it. Cell getters
 * go through a FindCell overload, whose empty result becomes an exception for numbers, and null or
 * none for handles and text. Until a load has been adopted, lookups find nothing.
 */
#include "content/DatabaseManager.h"

#include <utility>

#include "content/CVSReader.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "foundation/ResourceUtils.h"

namespace town {

DatabaseManager::DatabaseManager() = default;

// The lambda runs once, on the first call, and other threads calling meanwhile wait for it, so no
// caller sees the manager before Initialize has returned. Nothing run by Initialize may call
// Instance(), since re-entering the initialisation of a static is undefined.
DatabaseManager& DatabaseManager::Instance() {
    static DatabaseManager sInstance = [] {
        DatabaseManager manager;
        manager.Initialize();
        return manager;
    }();
    return sInstance;
}

bool DatabaseManager::HasData() const { return !sheetIndexes.empty(); }

// Gives 0 until bInitialized is set, whatever has been loaded; HasData does not look at that flag.
int32_t DatabaseManager::SheetCount() const {
    return bInitialized ? static_cast<int32_t>(sheetTypeInfo.size()) : 0;
}

// Folds only A to Z and ignores the locale, so other bytes, such as those of accented UTF-8
// letters, pass unchanged. Column names go through it both at load and at lookup; the two sides
// must fold alike or columns stop matching.
std::string DatabaseManager::Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// Always throws. The number getters read through the reference right after calling it, so it must
// never return.
void DatabaseManager::NoCell(const std::string& where) {
    throw NullReferenceException("DatabaseManager: no cell at " + where);
}

// --- Loading ------------------------------------------------------------------------------

std::unique_ptr<std::istream> DatabaseManager::LoadFileData(const std::string& fileName) {
    // A patched sheet is looked for in the patch folder only; the shipped one among the
    // streaming assets, then the built-in resources.
    auto stream = ResourceUtils::GetRawFileStream(fileName, "Contents/Spreadsheets", std::nullopt,
                                                  ResourceUtils::FileSys_Persistant);
    // The first stream found is used whole: a patched sheet hides the shipped one and is not
    // merged with it.
    if (stream) return stream;
    return ResourceUtils::GetRawFileStream(
        fileName, "Spreadsheets", std::nullopt,
        ResourceUtils::FileSys_Streamed | ResourceUtils::FileSys_Resources);
}

// Reads one file in a single pass. When it can't be opened, cells stays null while info still
// carries the file name and number, so callers must test cells before using it.
DatabaseManager::ParsedSheet DatabaseManager::ParseSheet(const std::string& fileName,
                                                         int32_t sheetNum) const {
    MVUtils::DebugLog("DatabaseManager.LoadSheet - loading " + fileName);
    ParsedSheet parsed;
    parsed.info.indexInDatabase = sheetNum;
    parsed.info.fileName = fileName;
    auto stream = LoadFileData(fileName);
    if (!stream) {
        MVUtils::ErrorLog("DatabaseManager: Failed to get path to " + fileName);
        return parsed;
    }
    CVSReader reader(std::move(stream), fileName);
    if (!reader.IsOpen()) {
        MVUtils::DebugLog("DatabaseManager: file can't open.");
        return parsed;
    }
    reader.ReadLine();  // line 2 is never data
    parsed.cells = std::make_unique<Cells>(reader.GetTypeInfoTable());
    Cells& cells = *parsed.cells;
    cells.Reserve(reader.TextBytes());
    while (true) {
        std::optional<std::string> key;
        if (!reader.ParseLine(key, cells)) break;
        // The first row with a key wins.
        if (parsed.rows.Insert(*cells.Keys(), *key, cells.RowCount())) {
            // Insert was given RowCount() as the number this row is about to take, so it has to
            // run before the row is closed. With two rows kept, the third is filed as row 2.
            cells.EndRow(*key);
        } else {
            // ParseLine writes straight into cells, so the line of a repeated key has to be taken
            // out again before the next one is read.
            cells.DropRow();
        }
    }
    cells.Finish();
    parsed.info.keyBytesOffset = reader.GetKeyBytesOffset();
    parsed.info.cellBytesOffset = reader.GetCellBytesOffset();
    parsed.info.numRow = cells.RowCount();
    parsed.info.numCol = reader.GetColCount();
    parsed.info.typeInfo = reader.GetTypeInfoTable();
    // Numbered sheets get lower-case column names so that lookups can ignore case. The list itself
    // is parsed with -1 and keeps its names as written.
    if (sheetNum >= 0) {
        for (auto& column : parsed.info.typeInfo) column.colName = Lower(column.colName);
    }
    return parsed;
}

// Builds a separate map of key to row handle and leaves the loaded database alone. A file that
// can't be opened gives an empty sheet, not null.
DatabaseManager::SheetPtr DatabaseManager::LoadDataSheet(const std::string& fileName,
                                                         int32_t sheetNum) {
    ParsedSheet parsed = ParseSheet(fileName, sheetNum);
    auto sheet = std::make_shared<Sheet>();
    if (!parsed.cells) return sheet;
    const auto& keys = *parsed.cells->Keys();
    for (int32_t r = 0; r < parsed.cells->RowCount(); ++r) {
        // ParseSheet has already dropped repeated keys, so each key is added once.
        sheet->addValue_unsafe(parsed.cells->RowHandle(r), keys.objectAtIndex(r));
    }
    return sheet;
}

// Files a sheet under the next free number. infos and indexes each grow by one entry here and must
// stay in step, since one number is used for both.
void DatabaseManager::AddSheet(Contents& contents, const std::string& name, ParsedSheet parsed) {
    auto index = static_cast<int32_t>(contents.infos.size());
    // A name already filed keeps its first sheet, and the new one is dropped without using up a
    // number.
    if (!contents.sheetNames.try_emplace(name, index).second) return;
    SheetIndex lookups;
    lookups.name = name;
    lookups.cells = std::move(parsed.cells);
    // A sheet whose file could not be read still gets a Cells without rows. SheetAt therefore
    // gives null for a bad number only, and such a sheet is found but empty.
    if (!lookups.cells) {
        lookups.cells = std::make_shared<Cells>(parsed.info.typeInfo);
        lookups.cells->Finish();
    }
    lookups.rows = std::move(parsed.rows);
    const auto& columns = parsed.info.typeInfo;
    for (size_t c = 0; c < columns.size(); ++c) {
        // try_emplace leaves an existing entry alone, so of two columns whose names match after
        // folding, the leftmost is the one found by name.
        lookups.columns.try_emplace(columns[c].colName, static_cast<int32_t>(c));
    }
    // Replaces the number given to ParseSheet, which is a position in the list, with the place the
    // sheet really takes.
    parsed.info.indexInDatabase = index;
    // columns refers into parsed.info, so the info can be moved out only after the loop above.
    contents.infos.push_back(std::move(parsed.info));
    contents.indexes.push_back(std::move(lookups));
}

// The three members are replaced together because the numbers in sheetNames are positions in the
// other two. A CellRef holds a plain pointer to its Cells and must not be kept across a reload,
// which lets go of the old sheets.
void DatabaseManager::Adopt(Contents contents) {
    sheetTypeInfo = std::move(contents.infos);
    sheetIndexes = std::move(contents.indexes);
    sheetNames = std::move(contents.sheetNames);
}

// In the list, a row's key is the sheet name and the cell at column 1 names its file. New sheets
// gather in a local Contents, so the old ones stay in use until all files are parsed. An
// unreadable or empty list is adopted as well, which leaves no sheets, and gives false.
bool DatabaseManager::LoadDatabaseFromCSV(const std::string& fileName) {
    ParsedSheet list = ParseSheet(fileName, -1);
    Contents contents;
    const int32_t count = list.cells ? list.cells->RowCount() : 0;
    for (int32_t i = 0; i < count; ++i) {
        const Cells& rows = *list.cells;
        const std::string& name = rows.Keys()->objectAtIndex(i);
        std::optional<std::string> file;
        if (rows.HasCell(i, 1)) file = rows.TextAt(i, 1);
        if (!file) {
            MVUtils::ErrorLog("DatabaseManager: no file named for sheet " + name);
            // Filed empty so that the name is still known and numbered; lookups in it find no rows
            // or columns.
            ParsedSheet empty;
            empty.info.indexInDatabase = i;
            AddSheet(contents, name, std::move(empty));
            continue;
        }
        AddSheet(contents, name, ParseSheet(*file, i));
    }
    Adopt(std::move(contents));
    // True means that the list had rows, not that each file was read; a failed sheet counts too.
    return count > 0;
}

// --- Lookups ------------------------------------------------------------------------------

const DatabaseManager::Cells* DatabaseManager::SheetAt(int32_t index) const {
    // Also catches the -1 that GetSheetIndex gives for an unknown name, so callers can pass its
    // result on untested.
    if (index < 0 || index >= static_cast<int32_t>(sheetIndexes.size())) return nullptr;
    return sheetIndexes[index].cells.get();
}

const DatabaseManager::Cells* DatabaseManager::FindSheet(std::string_view sheetName,
                                                         int32_t& index) const {
    index = GetSheetIndex(sheetName);
    return SheetAt(index);
}

// The name is looked up as given, without the folding that column names get.
int32_t DatabaseManager::GetSheetIndex(std::string_view sheetName) const {
    auto found = sheetNames.find(sheetName);
    return found == sheetNames.end() ? -1 : found->second;
}

int32_t DatabaseManager::GetNumRows(std::string_view sheetName) const {
    int32_t index = GetSheetIndex(sheetName);
    // 0 stands for an unknown sheet as well as for an empty one.
    return index < 0 ? 0 : sheetTypeInfo[index].numRow;
}

bool DatabaseManager::HasRow(std::string_view sheetName, std::string_view rowName) const {
    return HasRow(GetSheetIndex(sheetName), rowName);
}

bool DatabaseManager::HasRow(int32_t sheetIDX, std::string_view rowName) const {
    if (!SheetAt(sheetIDX)) return false;
    return sheetIndexes[sheetIDX].rows.Find(*SheetAt(sheetIDX)->Keys(), rowName) >= 0;
}

// The result is the rowID that the numbered overloads take. Code that reads many cells of a row
// can resolve it once and skip the key search on each read.
int32_t DatabaseManager::GetRowIndex(int32_t sheetID,
                                     const std::optional<std::string>& rowID) const {
    const Cells* sheet = SheetAt(sheetID);
    if (!rowID || !sheet) return -1;
    return sheetIndexes[sheetID].rows.Find(*sheet->Keys(), *rowID);
}

// A missing sheet and a missing row both give null, but only the sheet leaves a line in the debug
// log.
DatabaseManager::RowPtr DatabaseManager::GetEntireRow(std::string_view sheetName,
                                                      std::string_view rowName) const {
    int32_t row = -1;
    const Cells* cells = FindRow(sheetName, rowName, row);
    return cells ? cells->RowHandle(row) : nullptr;
}

void DatabaseManager::PrefetchRow(int32_t sheetID, int32_t rowID) const {
    if (const Cells* sheet = SheetAt(sheetID)) sheet->Prefetch(rowID);
}

// Names come back in lower case, as ParseSheet stored them, and in column order.
std::vector<std::string> DatabaseManager::GetHeaderRow(std::string_view sheetName) const {
    std::vector<std::string> header;
    int32_t index = GetSheetIndex(sheetName);
    if (index < 0) return header;
    for (const auto& column : sheetTypeInfo[index].typeInfo) header.push_back(column.colName);
    return header;
}

// The key of row r stands at index r. An unknown sheet gives a new empty array rather than null,
// so the result can be looped over untested.
std::shared_ptr<MArray<std::string>> DatabaseManager::GetSheetKeys(
    std::string_view sheetName) const {
    int32_t index = -1;
    const Cells* sheet = FindSheet(sheetName, index);
    return sheet ? sheet->Keys() : std::make_shared<MArray<std::string>>();
}

int32_t DatabaseManager::GetColumnIndexInSheet(int32_t sheetIdx,
                                               std::string_view columnName) const {
    if (!SheetAt(sheetIdx)) return -1;
    const auto& columns = sheetIndexes[sheetIdx].columns;
    // The map's keys were folded at load, so "Cost" and "COST" both look for "cost".
    auto found = columns.find(Lower(columnName));
    return found == columns.end() ? -1 : found->second;
}

int32_t DatabaseManager::GetColumnIndexInSheet(std::string_view sheetName,
                                               std::string_view columnName) const {
    return GetColumnIndexInSheet(GetSheetIndex(sheetName), columnName);
}

// The cell at a position, none past the row.
DatabaseManager::CellRef DatabaseManager::CellAt(const Cells* cells, int32_t row, int32_t column) {
    // Takes the null that RowAt gives for a bad row, so the two calls can be chained. A column
    // past the end of the row gives an empty reference, without a log line.
    if (!cells || !cells->HasCell(row, column)) return {};
    return {cells, row, column};
}

// Only the getters that hand out a Cell come here; the typed getters read from Cells directly and
// need no row handle.
DatabaseManager::Cell DatabaseManager::Handle(const CellRef& ref) {
    if (!ref) return nullptr;
    return ref.cells->RowHandle(ref.row)->objectAtIndex(ref.column);
}

// Gives the sheet's Cells, not the row itself, and puts the row number in row. On null, row is
// negative if the key was not found, but keeps the caller's value if the sheet was not.
const DatabaseManager::Cells* DatabaseManager::FindRow(std::string_view sheetName,
                                                       std::string_view rowName,
                                                       int32_t& row) const {
    int32_t index = -1;
    const Cells* sheet = FindSheet(sheetName, index);
    if (!sheet) {
        MVUtils::DebugLog("DatabaseManager: failed to fetch data sheet named " +
                          std::string(sheetName));
        return {};
    }
    row = sheetIndexes[index].rows.Find(*sheet->Keys(), rowName);
    return row < 0 ? nullptr : sheet;
}

// The numbered counterpart of FindRow: the result is the whole sheet, given only when rowID lies
// from 0 to RowCount() - 1.
const DatabaseManager::Cells* DatabaseManager::RowAt(int32_t sheetID, int32_t rowID) const {
    const Cells* sheet = SheetAt(sheetID);
    if (!sheet || rowID < 0 || rowID >= sheet->RowCount()) return nullptr;
    return sheet;
}

// The row is looked for first, so when row and column are both wrong only the row is reported.
// failOk silences the error messages here, but FindRow still notes a missing sheet in the debug
// log.
DatabaseManager::CellRef DatabaseManager::FindCell(std::string_view sheetName,
                                                   std::string_view rowName,
                                                   std::string_view columnName, bool failOk) const {
    int32_t rowIndex = -1;
    const Cells* row = FindRow(sheetName, rowName, rowIndex);
    if (!row) {
        if (!failOk) {
            MVUtils::ErrorLog("DatabaseManager: failed to find row: " + std::string(rowName) +
                              " in sheet: " + std::string(sheetName));
        }
        return {};
    }
    int32_t column = GetColumnIndexInSheet(sheetName, columnName);
    if (column < 0) {
        if (!failOk) {
            MVUtils::ErrorLog("DatabaseManager: failed to find column: " + std::string(columnName) +
                              " in sheet: " + std::string(sheetName));
        }
        return {};
    }
    return CellAt(row, rowIndex, column);
}

DatabaseManager::CellRef DatabaseManager::FindCell(std::string_view sheetName,
                                                   std::string_view rowName, int32_t columnIndex,
                                                   bool failOk) const {
    int32_t rowIndex = -1;
    const Cells* row = FindRow(sheetName, rowName, rowIndex);
    if (!row) {
        if (!failOk) {
            MVUtils::ErrorLog("DatabaseManager: failed to find row: " + std::string(rowName) +
                              " in sheet: " + std::string(sheetName));
        }
        return {};
    }
    // Only a negative index is reported here; one past the end of the row is left to CellAt, which
    // gives an empty reference.
    if (columnIndex < 0) {
        if (!failOk) {
            MVUtils::ErrorLog("DatabaseManager: failed to find column: " +
                              std::to_string(columnIndex) + " for sheet " + std::string(sheetName));
        }
        return {};
    }
    return CellAt(row, rowIndex, columnIndex);
}

// A negative number is what a failed name lookup gives, so it is reported here. A number past the
// end gives an empty reference with no message.
DatabaseManager::CellRef DatabaseManager::FindCell(int32_t sheetID, int32_t rowID,
                                                   std::string_view columnName, bool failOk) const {
    if (sheetID < 0 || rowID < 0) {
        // The column name follows "row: ", as the game has always logged it.
        if (!failOk) {
            MVUtils::ErrorLog("DatabaseManager: failed to find row: " + std::string(columnName) +
                              " in sheet: " + std::to_string(sheetID));
        }
        return {};
    }
    const Cells* row = RowAt(sheetID, rowID);
    if (!row) return {};
    int32_t column = GetColumnIndexInSheet(sheetID, columnName);
    if (column < 0) {
        if (!failOk) {
            MVUtils::ErrorLog("DatabaseManager: failed to find column: " + std::string(columnName) +
                              " in sheet: " + std::to_string(sheetID));
        }
        return {};
    }
    return CellAt(row, rowID, column);
}

// Searches no names at all, so it suits repeated reads with numbers resolved beforehand.
DatabaseManager::CellRef DatabaseManager::FindCell(int32_t sheetID, int32_t rowID, int32_t columnID,
                                                   bool failOk) const {
    if (sheetID < 0 || rowID < 0 || columnID < 0) {
        if (!failOk) {
            MVUtils::ErrorLog("DatabaseManager: failed to find row: " + std::to_string(columnID) +
                              " in sheet: " + std::to_string(sheetID));
        }
        return {};
    }
    return CellAt(RowAt(sheetID, rowID), rowID, columnID);
}

// failOk decides what is logged, not what is returned: a miss gives null either way.
DatabaseManager::Cell DatabaseManager::GetCell(std::string_view sheetName, std::string_view rowName,
                                               std::string_view columnName, bool failOk) const {
    CellRef cell = FindCell(sheetName, rowName, columnName, failOk);
    return Handle(cell);
}

DatabaseManager::Cell DatabaseManager::GetCell(std::string_view sheetName, std::string_view rowName,
                                               int32_t columnIndex, bool failOk) const {
    CellRef cell = FindCell(sheetName, rowName, columnIndex, failOk);
    return Handle(cell);
}

DatabaseManager::Cell DatabaseManager::GetCell(int32_t sheetID, int32_t rowID,
                                               std::string_view columnName, bool failOk) const {
    CellRef cell = FindCell(sheetID, rowID, columnName, failOk);
    return Handle(cell);
}

DatabaseManager::Cell DatabaseManager::GetCell(int32_t sheetID, int32_t rowID, int32_t columnID,
                                               bool failOk) const {
    CellRef cell = FindCell(sheetID, rowID, columnID, failOk);
    return Handle(cell);
}

namespace {

// Gives text such as "sheet 3, row 12, column cost" for the exception. The getters build it after
// a lookup has failed, so a hit costs no string work.
std::string Where(std::string_view sheet, std::string_view row, std::string_view column) {
    return "sheet " + std::string(sheet) + ", row " + std::string(row) + ", column " +
           std::string(column);
}

std::string Where(int32_t sheet, int32_t row, std::string_view column) {
    return Where(std::to_string(sheet), std::to_string(row), column);
}

}  // namespace

// A missing row or column is logged by FindCell, since failOk is false, and NoCell then throws. No
// default stands in for a missing cell, so callers unsure that it exists should test first, for
// example with GetCell.
int32_t DatabaseManager::GetIntCell(std::string_view sheetName, std::string_view rowName,
                                    std::string_view columnName) const {
    CellRef cell = FindCell(sheetName, rowName, columnName, false);
    if (!cell) NoCell(Where(sheetName, rowName, columnName));
    return cell.cells->IntAt(cell.row, cell.column);
}

int32_t DatabaseManager::GetIntCell(std::string_view sheetName, std::string_view rowName,
                                    int32_t columnIndex) const {
    CellRef cell = FindCell(sheetName, rowName, columnIndex, false);
    if (!cell) NoCell(Where(sheetName, rowName, std::to_string(columnIndex)));
    return cell.cells->IntAt(cell.row, cell.column);
}

int32_t DatabaseManager::GetIntCell(int32_t sheetID, int32_t rowID,
                                    std::string_view columnName) const {
    CellRef cell = FindCell(sheetID, rowID, columnName, false);
    if (!cell) NoCell(Where(sheetID, rowID, columnName));
    return cell.cells->IntAt(cell.row, cell.column);
}

// Numbers past the end of the sheet or row throw without an error line, as FindCell reports only
// negative ones.
int32_t DatabaseManager::GetIntCell(int32_t sheetID, int32_t rowID, int32_t columnID) const {
    CellRef cell = FindCell(sheetID, rowID, columnID, false);
    if (!cell) NoCell(Where(sheetID, rowID, std::to_string(columnID)));
    return cell.cells->IntAt(cell.row, cell.column);
}

// Follows the same rule as the int getters: a missing cell throws and never reads as 0.
float DatabaseManager::GetFloatCell(std::string_view sheetName, std::string_view rowName,
                                    std::string_view columnName) const {
    CellRef cell = FindCell(sheetName, rowName, columnName, false);
    if (!cell) NoCell(Where(sheetName, rowName, columnName));
    return cell.cells->FloatAt(cell.row, cell.column);
}

float DatabaseManager::GetFloatCell(int32_t sheetID, int32_t rowID,
                                    std::string_view columnName) const {
    CellRef cell = FindCell(sheetID, rowID, columnName, false);
    if (!cell) NoCell(Where(sheetID, rowID, columnName));
    return cell.cells->FloatAt(cell.row, cell.column);
}

float DatabaseManager::GetFloatCell(int32_t sheetID, int32_t rowID, int32_t columnID) const {
    CellRef cell = FindCell(sheetID, rowID, columnID, false);
    if (!cell) NoCell(Where(sheetID, rowID, std::to_string(columnID)));
    return cell.cells->FloatAt(cell.row, cell.column);
}

// Passes failOk as true, since a missing text is an ordinary answer here: no error is logged and
// nothing is thrown for the miss. The empty result does not tell whether the sheet, row, column or
// cell was absent.
std::optional<std::string> DatabaseManager::GetStringCell(std::string_view sheetName,
                                                          std::string_view rowName,
                                                          std::string_view columnName) const {
    CellRef cell = FindCell(sheetName, rowName, columnName, true);
    return cell ? cell.cells->TextAt(cell.row, cell.column) : std::nullopt;
}

std::optional<std::string> DatabaseManager::GetStringCell(int32_t sheetID, int32_t rowID,
                                                          std::string_view columnName) const {
    CellRef cell = FindCell(sheetID, rowID, columnName, true);
    return cell ? cell.cells->TextAt(cell.row, cell.column) : std::nullopt;
}

// Bad numbers, negative or past the end, give none here, where the number getters would throw.
std::optional<std::string> DatabaseManager::GetStringCell(int32_t sheetID, int32_t rowID,
                                                          int32_t columnID) const {
    CellRef cell = FindCell(sheetID, rowID, columnID, true);
    return cell ? cell.cells->TextAt(cell.row, cell.column) : std::nullopt;
}

}  // namespace town
