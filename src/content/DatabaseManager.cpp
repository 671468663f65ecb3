#include "content/DatabaseManager.h"

#include <utility>

#include "content/CVSReader.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "foundation/ResourceUtils.h"

namespace town {

DatabaseManager::DatabaseManager() : dictionarySheets(std::make_shared<Sheets>()) {}

DatabaseManager& DatabaseManager::Instance() {
    static DatabaseManager sInstance = [] {
        DatabaseManager manager;
        manager.Initialize();
        return manager;
    }();
    return sInstance;
}

bool DatabaseManager::HasData() const { return dictionarySheets && dictionarySheets->count() > 0; }

int32_t DatabaseManager::SheetCount() const {
    return bInitialized ? static_cast<int32_t>(sheetTypeInfo.size()) : 0;
}

std::string DatabaseManager::Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

void DatabaseManager::NoCell(const std::string& where) {
    throw NullReferenceException("DatabaseManager: no cell at " + where);
}

// --- Loading ------------------------------------------------------------------------------

std::unique_ptr<std::istream> DatabaseManager::LoadFileData(const std::string& fileName) {
    // A patched sheet is looked for in the patch folder only; the shipped one among the
    // streaming assets, then the built-in resources.
    auto stream = ResourceUtils::GetRawFileStream(fileName, "Contents/Spreadsheets", std::nullopt,
                                                  ResourceUtils::FileSys_Persistant);
    if (stream) return stream;
    return ResourceUtils::GetRawFileStream(
        fileName, "Spreadsheets", std::nullopt,
        ResourceUtils::FileSys_Streamed | ResourceUtils::FileSys_Resources);
}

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
    Sheet& sheet = *parsed.sheet;
    while (true) {
        std::optional<std::string> key;
        auto row = reader.ParseLine(key);
        if (!row) break;
        // The first row with a key wins.
        if (parsed.rows.Insert(*sheet.allKeys(), *key, sheet.count())) {
            sheet.addValue_unsafe(std::move(row), key);
        }
    }
    parsed.info.keyBytesOffset = reader.GetKeyBytesOffset();
    parsed.info.cellBytesOffset = reader.GetCellBytesOffset();
    parsed.info.numRow = sheet.count();
    parsed.info.numCol = reader.GetColCount();
    parsed.info.typeInfo = reader.GetTypeInfoTable();
    if (sheetNum >= 0) {
        for (auto& column : parsed.info.typeInfo) column.colName = Lower(column.colName);
    }
    return parsed;
}

DatabaseManager::SheetPtr DatabaseManager::LoadDataSheet(const std::string& fileName,
                                                         int32_t sheetNum) {
    return ParseSheet(fileName, sheetNum).sheet;
}

void DatabaseManager::AddSheet(Contents& contents, const std::string& name, ParsedSheet parsed) {
    auto index = static_cast<int32_t>(contents.infos.size());
    if (!contents.sheetNames.try_emplace(name, index).second) return;
    SheetIndex lookups;
    lookups.rows = std::move(parsed.rows);
    const auto& columns = parsed.info.typeInfo;
    for (size_t c = 0; c < columns.size(); ++c) {
        lookups.columns.try_emplace(columns[c].colName, static_cast<int32_t>(c));
    }
    parsed.info.indexInDatabase = index;
    contents.sheets->addValue_unsafe(std::move(parsed.sheet), name);
    contents.infos.push_back(std::move(parsed.info));
    contents.indexes.push_back(std::move(lookups));
}

void DatabaseManager::Adopt(Contents contents) {
    dictionarySheets = std::move(contents.sheets);
    sheetTypeInfo = std::move(contents.infos);
    sheetIndexes = std::move(contents.indexes);
    sheetNames = std::move(contents.sheetNames);
}

bool DatabaseManager::LoadDatabaseFromCSV(const std::string& fileName) {
    ParsedSheet list = ParseSheet(fileName, -1);
    Contents contents;
    const Sheet& rows = *list.sheet;
    const auto& names = *rows.allKeys();
    for (int32_t i = 0; i < rows.count(); ++i) {
        const std::string& name = names.objectAtIndex(i);
        RowPtr row = rows.objectAtIndex(i);
        std::optional<std::string> file;
        if (row->count() > 1 && row->objectAtIndex(1))
            file = row->objectAtIndex(1)->valueAsString();
        if (!file) {
            MVUtils::ErrorLog("DatabaseManager: no file named for sheet " + name);
            ParsedSheet empty;
            empty.info.indexInDatabase = i;
            AddSheet(contents, name, std::move(empty));
            continue;
        }
        AddSheet(contents, name, ParseSheet(*file, i));
    }
    Adopt(std::move(contents));
    return rows.count() > 0;
}

// --- Lookups ------------------------------------------------------------------------------

const DatabaseManager::Sheet* DatabaseManager::SheetAt(int32_t index) const {
    if (index < 0 || index >= static_cast<int32_t>(sheetIndexes.size())) return nullptr;
    return dictionarySheets->allValues()->objectAtIndex(index).get();
}

const DatabaseManager::Sheet* DatabaseManager::FindSheet(std::string_view sheetName,
                                                         int32_t& index) const {
    index = GetSheetIndex(sheetName);
    return SheetAt(index);
}

int32_t DatabaseManager::GetSheetIndex(std::string_view sheetName) const {
    auto found = sheetNames.find(sheetName);
    return found == sheetNames.end() ? -1 : found->second;
}

int32_t DatabaseManager::GetNumRows(std::string_view sheetName) const {
    int32_t index = GetSheetIndex(sheetName);
    return index < 0 ? 0 : sheetTypeInfo[index].numRow;
}

bool DatabaseManager::HasRow(std::string_view sheetName, std::string_view rowName) const {
    return HasRow(GetSheetIndex(sheetName), rowName);
}

bool DatabaseManager::HasRow(int32_t sheetIDX, std::string_view rowName) const {
    if (!SheetAt(sheetIDX)) return false;
    return sheetIndexes[sheetIDX].rows.Find(*SheetAt(sheetIDX)->allKeys(), rowName) >= 0;
}

int32_t DatabaseManager::GetRowIndex(int32_t sheetID,
                                     const std::optional<std::string>& rowID) const {
    const Sheet* sheet = SheetAt(sheetID);
    if (!rowID || !sheet) return -1;
    return sheetIndexes[sheetID].rows.Find(*sheet->allKeys(), *rowID);
}

DatabaseManager::RowPtr DatabaseManager::GetEntireRow(std::string_view sheetName,
                                                      std::string_view rowName) const {
    const RowPtr* row = FindRow(sheetName, rowName);
    return row ? *row : nullptr;
}

std::vector<std::string> DatabaseManager::GetHeaderRow(std::string_view sheetName) const {
    std::vector<std::string> header;
    int32_t index = GetSheetIndex(sheetName);
    if (index < 0) return header;
    for (const auto& column : sheetTypeInfo[index].typeInfo) header.push_back(column.colName);
    return header;
}

std::shared_ptr<MArray<std::string>> DatabaseManager::GetSheetKeys(
    std::string_view sheetName) const {
    int32_t index = -1;
    const Sheet* sheet = FindSheet(sheetName, index);
    return sheet ? sheet->allKeys() : std::make_shared<MArray<std::string>>();
}

int32_t DatabaseManager::GetColumnIndexInSheet(int32_t sheetIdx,
                                               std::string_view columnName) const {
    if (!SheetAt(sheetIdx)) return -1;
    const auto& columns = sheetIndexes[sheetIdx].columns;
    auto found = columns.find(Lower(columnName));
    return found == columns.end() ? -1 : found->second;
}

int32_t DatabaseManager::GetColumnIndexInSheet(std::string_view sheetName,
                                               std::string_view columnName) const {
    return GetColumnIndexInSheet(GetSheetIndex(sheetName), columnName);
}

namespace {

// The cell's slot in its row, without copying its handle; null for a position past the row.
const DatabaseManager::Cell* CellAt(const DatabaseManager::Row& row, int32_t column) {
    if (column < 0 || column >= row.count()) return nullptr;
    const DatabaseManager::Cell& cell = row.objectAtIndex(column);
    return cell ? &cell : nullptr;
}

}  // namespace

const DatabaseManager::RowPtr* DatabaseManager::FindRow(std::string_view sheetName,
                                                        std::string_view rowName) const {
    int32_t index = -1;
    const Sheet* sheet = FindSheet(sheetName, index);
    if (!sheet) {
        MVUtils::DebugLog("DatabaseManager: failed to fetch data sheet named " +
                          std::string(sheetName));
        return nullptr;
    }
    int32_t row = sheetIndexes[index].rows.Find(*sheet->allKeys(), rowName);
    return row < 0 ? nullptr : &sheet->allValues()->objectAtIndex(row);
}

const DatabaseManager::Row* DatabaseManager::RowAt(int32_t sheetID, int32_t rowID) const {
    const Sheet* sheet = SheetAt(sheetID);
    if (!sheet || rowID < 0 || rowID >= sheet->count()) return nullptr;
    return sheet->allValues()->objectAtIndex(rowID).get();
}

const DatabaseManager::Cell* DatabaseManager::FindCell(std::string_view sheetName,
                                                       std::string_view rowName,
                                                       std::string_view columnName,
                                                       bool failOk) const {
    const RowPtr* row = FindRow(sheetName, rowName);
    if (!row) {
        if (!failOk) {
            MVUtils::ErrorLog("DatabaseManager: failed to find row: " + std::string(rowName) +
                              " in sheet: " + std::string(sheetName));
        }
        return nullptr;
    }
    int32_t column = GetColumnIndexInSheet(sheetName, columnName);
    if (column < 0) {
        if (!failOk) {
            MVUtils::ErrorLog("DatabaseManager: failed to find column: " + std::string(columnName) +
                              " in sheet: " + std::string(sheetName));
        }
        return nullptr;
    }
    return CellAt(**row, column);
}

const DatabaseManager::Cell* DatabaseManager::FindCell(std::string_view sheetName,
                                                       std::string_view rowName,
                                                       int32_t columnIndex, bool failOk) const {
    const RowPtr* row = FindRow(sheetName, rowName);
    if (!row) {
        if (!failOk) {
            MVUtils::ErrorLog("DatabaseManager: failed to find row: " + std::string(rowName) +
                              " in sheet: " + std::string(sheetName));
        }
        return nullptr;
    }
    if (columnIndex < 0) {
        if (!failOk) {
            MVUtils::ErrorLog("DatabaseManager: failed to find column: " +
                              std::to_string(columnIndex) + " for sheet " + std::string(sheetName));
        }
        return nullptr;
    }
    return CellAt(**row, columnIndex);
}

const DatabaseManager::Cell* DatabaseManager::FindCell(int32_t sheetID, int32_t rowID,
                                                       std::string_view columnName,
                                                       bool failOk) const {
    if (sheetID < 0 || rowID < 0) {
        // The column name follows "row: ", as the game has always logged it.
        if (!failOk) {
            MVUtils::ErrorLog("DatabaseManager: failed to find row: " + std::string(columnName) +
                              " in sheet: " + std::to_string(sheetID));
        }
        return nullptr;
    }
    const Row* row = RowAt(sheetID, rowID);
    if (!row) return nullptr;
    int32_t column = GetColumnIndexInSheet(sheetID, columnName);
    if (column < 0) {
        if (!failOk) {
            MVUtils::ErrorLog("DatabaseManager: failed to find column: " + std::string(columnName) +
                              " in sheet: " + std::to_string(sheetID));
        }
        return nullptr;
    }
    return CellAt(*row, column);
}

const DatabaseManager::Cell* DatabaseManager::FindCell(int32_t sheetID, int32_t rowID,
                                                       int32_t columnID, bool failOk) const {
    if (sheetID < 0 || rowID < 0 || columnID < 0) {
        if (!failOk) {
            MVUtils::ErrorLog("DatabaseManager: failed to find row: " + std::to_string(columnID) +
                              " in sheet: " + std::to_string(sheetID));
        }
        return nullptr;
    }
    const Row* row = RowAt(sheetID, rowID);
    return row ? CellAt(*row, columnID) : nullptr;
}

DatabaseManager::Cell DatabaseManager::GetCell(std::string_view sheetName, std::string_view rowName,
                                               std::string_view columnName, bool failOk) const {
    const Cell* cell = FindCell(sheetName, rowName, columnName, failOk);
    return cell ? *cell : nullptr;
}

DatabaseManager::Cell DatabaseManager::GetCell(std::string_view sheetName, std::string_view rowName,
                                               int32_t columnIndex, bool failOk) const {
    const Cell* cell = FindCell(sheetName, rowName, columnIndex, failOk);
    return cell ? *cell : nullptr;
}

DatabaseManager::Cell DatabaseManager::GetCell(int32_t sheetID, int32_t rowID,
                                               std::string_view columnName, bool failOk) const {
    const Cell* cell = FindCell(sheetID, rowID, columnName, failOk);
    return cell ? *cell : nullptr;
}

DatabaseManager::Cell DatabaseManager::GetCell(int32_t sheetID, int32_t rowID, int32_t columnID,
                                               bool failOk) const {
    const Cell* cell = FindCell(sheetID, rowID, columnID, failOk);
    return cell ? *cell : nullptr;
}

namespace {

std::string Where(std::string_view sheet, std::string_view row, std::string_view column) {
    return "sheet " + std::string(sheet) + ", row " + std::string(row) + ", column " +
           std::string(column);
}

std::string Where(int32_t sheet, int32_t row, std::string_view column) {
    return Where(std::to_string(sheet), std::to_string(row), column);
}

}  // namespace

int32_t DatabaseManager::GetIntCell(std::string_view sheetName, std::string_view rowName,
                                    std::string_view columnName) const {
    const Cell* cell = FindCell(sheetName, rowName, columnName, false);
    if (!cell) NoCell(Where(sheetName, rowName, columnName));
    return (*cell)->valueAsInt();
}

int32_t DatabaseManager::GetIntCell(std::string_view sheetName, std::string_view rowName,
                                    int32_t columnIndex) const {
    const Cell* cell = FindCell(sheetName, rowName, columnIndex, false);
    if (!cell) NoCell(Where(sheetName, rowName, std::to_string(columnIndex)));
    return (*cell)->valueAsInt();
}

int32_t DatabaseManager::GetIntCell(int32_t sheetID, int32_t rowID,
                                    std::string_view columnName) const {
    const Cell* cell = FindCell(sheetID, rowID, columnName, false);
    if (!cell) NoCell(Where(sheetID, rowID, columnName));
    return (*cell)->valueAsInt();
}

int32_t DatabaseManager::GetIntCell(int32_t sheetID, int32_t rowID, int32_t columnID) const {
    const Cell* cell = FindCell(sheetID, rowID, columnID, false);
    if (!cell) NoCell(Where(sheetID, rowID, std::to_string(columnID)));
    return (*cell)->valueAsInt();
}

float DatabaseManager::GetFloatCell(std::string_view sheetName, std::string_view rowName,
                                    std::string_view columnName) const {
    const Cell* cell = FindCell(sheetName, rowName, columnName, false);
    if (!cell) NoCell(Where(sheetName, rowName, columnName));
    return (*cell)->valueAsFloat();
}

float DatabaseManager::GetFloatCell(int32_t sheetID, int32_t rowID,
                                    std::string_view columnName) const {
    const Cell* cell = FindCell(sheetID, rowID, columnName, false);
    if (!cell) NoCell(Where(sheetID, rowID, columnName));
    return (*cell)->valueAsFloat();
}

float DatabaseManager::GetFloatCell(int32_t sheetID, int32_t rowID, int32_t columnID) const {
    const Cell* cell = FindCell(sheetID, rowID, columnID, false);
    if (!cell) NoCell(Where(sheetID, rowID, std::to_string(columnID)));
    return (*cell)->valueAsFloat();
}

std::optional<std::string> DatabaseManager::GetStringCell(std::string_view sheetName,
                                                          std::string_view rowName,
                                                          std::string_view columnName) const {
    const Cell* cell = FindCell(sheetName, rowName, columnName, true);
    return cell ? (*cell)->valueAsString() : std::nullopt;
}

std::optional<std::string> DatabaseManager::GetStringCell(int32_t sheetID, int32_t rowID,
                                                          std::string_view columnName) const {
    const Cell* cell = FindCell(sheetID, rowID, columnName, true);
    return cell ? (*cell)->valueAsString() : std::nullopt;
}

std::optional<std::string> DatabaseManager::GetStringCell(int32_t sheetID, int32_t rowID,
                                                          int32_t columnID) const {
    const Cell* cell = FindCell(sheetID, rowID, columnID, true);
    return cell ? (*cell)->valueAsString() : std::nullopt;
}

}  // namespace town
