// The binary form of the database: an instruction file of sheet infos and a data file of keys
// and cells.
#include <optional>
#include <utility>
#include <vector>

#include "content/DatabaseManager.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "foundation/ResourceUtils.h"
#include "foundation/mtools/MBinaryReader.h"
#include "foundation/mtools/MBinaryWriter.h"
#include "platform/services/FileSystem.h"

namespace town {
namespace {

// Bytes left to read.
int64_t Left(MBinaryReader& reader) { return reader.FileLengthLong() - reader.Pos(); }

// A count read from the file must fit the bytes left, each item taking at least itemBytes, so
// that a damaged count never makes us allocate or loop beyond the data.
int32_t ReadCount(MBinaryReader& reader, int64_t itemBytes, const char* what) {
    int32_t count = reader.ReadInt();
    // The product is 64-bit because itemBytes is, so a huge count cannot wrap round and pass. With
    // 22 bytes an item and 100 bytes left, a count of 4 (88 bytes) is accepted and 5 (110 bytes)
    // throws.
    if (count < 0 || (itemBytes > 0 && count * itemBytes > Left(reader))) {
        throw EndOfStreamException(std::string("a count of ") + std::to_string(count) + " " + what +
                                   " exceeds the data");
    }
    return count;
}

std::optional<std::string> WritePath(const std::string& fileName) {
    auto path =
        ResourceUtils::GetWritePath(fileName, std::nullopt, ResourceUtils::DefaultWriteFileOptions);
    if (!path) MVUtils::DebugLog("DatabaseManager: Failed to get path to " + fileName);
    return path;
}

// The fewest bytes a row of these columns takes.
int64_t RowBytes(const std::vector<CSVTypeInfo>& columns) {
    // A text takes at least its 16-bit count, a number four bytes, and any other type nothing.
    // Columns of text, integer, float and other therefore give 2 + 4 + 4 + 0 = 10.
    int64_t bytes = 0;
    for (const auto& column : columns) {
        if (column.id == CSVTypeInfo::kText) bytes += 2;
        if (column.id == CSVTypeInfo::kInteger || column.id == CSVTypeInfo::kFloat) bytes += 4;
    }
    return bytes;
}

void LogDamaged(const std::string& fileName, const std::string& why) {
    MVUtils::ErrorLog("DatabaseManager: binary file " + fileName + " is short or damaged: " + why);
}

// Writes the file through a scratch copy beside it and the atomic writer, so that a write
// that fails halfway (a text too long for its 16-bit count) leaves the old file whole.
template <class Write>
void WriteWhole(const std::string& fileName, Write write) {
    auto path = WritePath(fileName);
    if (!path) return;
    const std::string scratch = *path + ".part";
    {
        MBinaryWriter writer;
        if (!writer.Open(scratch, true, true)) {
            MVUtils::DebugLog("DatabaseManager: Failed to get path to " + fileName);
            return;
        }
        try {
            write(writer);
        } catch (...) {
            // The scratch file is closed before it is deleted, and the exception goes on to the
            // caller. A save that cannot open or replace its file ends with a log line instead.
            writer.Close();
            platform::FileSystem::DeleteFile(scratch);
            throw;
        }
        writer.Close();
    }
    // Read only after the writer has closed, so that the bytes are complete. The scratch copy is
    // removed whatever the read gave, and the target is touched only by the atomic write.
    std::optional<std::vector<uint8_t>> bytes = platform::FileSystem::ReadAllBytes(scratch);
    platform::FileSystem::DeleteFile(scratch);
    if (!bytes || !platform::FileSystem::WriteFileAtomic(*path, *bytes)) {
        MVUtils::ErrorLog("DatabaseManager: Failed to write " + fileName);
    }
}

}  // namespace

// The order of the writes is the file format: LoadBinaryInstruction reads the same sequence, with
// the row count before the column count. A change here needs the same change there.
void DatabaseManager::SaveBinaryInstruction(const std::string& fileName) const {
    WriteWhole(fileName, [this](MBinaryWriter& writer) {
        writer.Write(cVersion);
        writer.Write(static_cast<int32_t>(sheetTypeInfo.size()));
        for (const SheetInfo& info : sheetTypeInfo) {
            writer.Write(info.indexInDatabase);
            writer.Write(info.keyBytesOffset);
            writer.Write(info.cellBytesOffset);
            writer.Write(info.numRow);
            writer.Write(info.numCol);
            writer.Write(std::optional<std::string>(info.fileName));
            for (int32_t c = 0; c < info.numCol; ++c) {
                const CSVTypeInfo& column = info.typeInfo[c];
                writer.Write(std::optional<std::string>(column.colName));
                writer.Write(column.id);
            }
        }
    });
}

// Sheets are gathered in a local list and moved to infos only at the end, so on false the caller's
// list is unchanged. A version of 0 or less gives true with an empty list, which
// LoadDatabaseFromInstruction treats as a failure.
bool DatabaseManager::LoadBinaryInstruction(const std::string& fileName,
                                            std::vector<SheetInfo>& infos) const {
    auto reader = ResourceUtils::GetFileStream(fileName);
    if (!reader) {
        MVUtils::DebugLog("DatabaseManager.LoadBinaryInstructions: Failed to get path to " +
                          fileName);
        return false;
    }
    std::vector<SheetInfo> read;
    try {
        int32_t version = reader->ReadInt();
        if (version > 0) {
            // Five numbers and an empty name at least per sheet.
            int32_t count = ReadCount(*reader, 22, "sheets");
            for (int32_t s = 0; s < count; ++s) {
                SheetInfo info;
                info.indexInDatabase = reader->ReadInt();
                info.keyBytesOffset = reader->ReadInt();
                info.cellBytesOffset = reader->ReadInt();
                info.numRow = reader->ReadInt();
                // Only the sign can be checked here, since the keys and rows lie in the data file;
                // ReadAllKeysFromBinaryData checks the count against that file.
                if (info.numRow < 0) throw EndOfStreamException("a negative row count");
                // A name and a type code at least per column.
                info.numCol = reader->ReadInt();
                if (info.numCol < 0 || info.numCol * int64_t{6} > Left(*reader)) {
                    throw EndOfStreamException("a column count exceeds the data");
                }
                info.fileName = reader->ReadString().value_or("");
                for (int32_t c = 0; c < info.numCol; ++c) {
                    CSVTypeInfo column;
                    column.colName = reader->ReadString().value_or("");
                    column.id = reader->ReadInt();
                    // The type code decides how many bytes a cell takes in the data file. The
                    // switches there treat an unknown code as taking none, which would shift the
                    // reads that follow, so it is refused here.
                    if (column.id < CSVTypeInfo::kText || column.id > CSVTypeInfo::kOther) {
                        throw EndOfStreamException("an unknown type code " +
                                                   std::to_string(column.id));
                    }
                    info.typeInfo.push_back(std::move(column));
                }
                read.push_back(std::move(info));
            }
        }
    } catch (const Exception& e) {
        LogDamaged(fileName, e.Message());
        return false;
    }
    infos = std::move(read);
    return true;
}

// The data file holds no row counts, column counts or types, so it can be read only with the
// matching instruction file: the nth sheet here is read with the nth sheet info. Within a sheet
// all keys come first, then the rows in the same order.
void DatabaseManager::SaveBinaryData(const std::string& fileName) const {
    WriteWhole(fileName, [this](MBinaryWriter& writer) {
        for (int32_t s = 0; s < static_cast<int32_t>(sheetIndexes.size()); ++s) {
            const SheetIndex& sheet = sheetIndexes[s];
            writer.Write(s);
            writer.Write(std::optional<std::string>(sheet.name));
            // As WriteDictionaryToBinaryData, without keeping handles for every row.
            WriteAllKeysToBinaryData(writer, *sheet.cells->Keys());
            for (int32_t r = 0; r < sheet.cells->RowCount(); ++r) {
                // s also picks the sheet info that gives the column types, so sheetIndexes and
                // sheetTypeInfo must run in step.
                WriterAllValuesToBinaryData(writer, *sheet.cells->RowCopy(r), s);
            }
        }
    });
}

void DatabaseManager::WriteDictionaryToBinaryData(MBinaryWriter& writer, const Sheet& dictionary,
                                                  int32_t sheetID) const {
    WriteAllKeysToBinaryData(writer, *dictionary.allKeys());
    for (const RowPtr& row : *dictionary.allValues()) {
        WriterAllValuesToBinaryData(writer, *row, sheetID);
    }
}

void DatabaseManager::WriteAllKeysToBinaryData(MBinaryWriter& writer,
                                               const MArray<std::string>& keys) {
    for (const std::string& key : keys) writer.Write(std::optional<std::string>(key));
}

void DatabaseManager::WriterAllValuesToBinaryData(MBinaryWriter& writer, const Row& rowData,
                                                  int32_t sheetID) const {
    // sheetID is used unchecked, so it must be a valid position in sheetTypeInfo. The column's
    // type, not the cell's content, chooses what is written, which keeps the rows of a sheet in
    // one layout.
    const SheetInfo& info = sheetTypeInfo[sheetID];
    for (int32_t c = 0; c < info.numCol; ++c) {
        Cell cell = c < rowData.count() ? rowData.objectAtIndex(c) : nullptr;
        switch (info.typeInfo[c].id) {
            case CSVTypeInfo::kText:
                writer.Write(cell ? cell->valueAsString() : std::nullopt);
                break;
            case CSVTypeInfo::kInteger:
                writer.Write(cell ? cell->valueAsInt() : int32_t{0});
                break;
            case CSVTypeInfo::kFloat:
                writer.Write(cell ? cell->valueAsFloat() : 0.0f);
                break;
            default:
                break;
        }
    }
}

std::vector<std::string> DatabaseManager::ReadAllKeysFromBinaryData(MBinaryReader& reader,
                                                                    int32_t numKeys) {
    // Checked before the reserve, since numKeys comes from the instruction file and may not match
    // this data file. Two bytes is the least a key takes, its 16-bit count, so 10 keys need at
    // least 20 bytes.
    if (numKeys < 0 || numKeys * int64_t{2} > Left(reader)) {
        throw EndOfStreamException("a key count exceeds the data");
    }
    std::vector<std::string> keys;
    keys.reserve(static_cast<size_t>(numKeys));
    for (int32_t k = 0; k < numKeys; ++k) keys.push_back(reader.ReadString().value_or(""));
    return keys;
}

DatabaseManager::RowPtr DatabaseManager::ReadAllValuesFromBinaryData(MBinaryReader& reader,
                                                                     int32_t numColumns,
                                                                     const SheetInfo& info) {
    // One allocation holds the row's cells. The array never grows, so the addresses given out
    // below stay valid.
    auto block = std::make_shared<MObject[]>(static_cast<size_t>(numColumns));
    auto row = std::make_shared<Row>(numColumns);
    for (int32_t c = 0; c < numColumns; ++c) {
        MObject& cell = block[c];
        switch (info.typeInfo[c].id) {
            case CSVTypeInfo::kText:
                // A text read as none is stored as an empty text, so the loaded cell has text
                // either way.
                cell.setValueAsObject(Value(reader.ReadString().value_or("")));
                break;
            case CSVTypeInfo::kInteger:
                cell.setValueAsInt(reader.ReadInt());
                break;
            case CSVTypeInfo::kFloat:
                cell.setValueAsFloat(reader.ReadFloat());
                break;
            // Nothing is read, but the empty cell is still added, so that later columns keep their
            // positions.
            default:
                break;
        }
        // The handle points at one cell but shares ownership of the whole block, so any cell still
        // held keeps the block alive.
        row->addObject(std::shared_ptr<MObject>(block, &cell));
    }
    return row;
}

DatabaseManager::SheetPtr DatabaseManager::ReadSheetDictionaryFromBinaryData(
    MBinaryReader& reader, const SheetInfo& info) {
    std::vector<std::string> keys = ReadAllKeysFromBinaryData(reader, info.numRow);
    int64_t rowBytes = RowBytes(info.typeInfo);
    // At 10 bytes a row, 100 rows need 1,000 bytes left. When the columns take no bytes the check
    // is skipped, and the key check, at two bytes a key, has already bounded the number of rows.
    if (rowBytes > 0 && info.numRow * rowBytes > Left(reader)) {
        throw EndOfStreamException("the rows exceed the data");
    }
    auto sheet = std::make_shared<Sheet>();
    for (const std::string& key : keys) {
        RowPtr row = ReadAllValuesFromBinaryData(reader, info.numCol, info);
        sheet->addValue_unsafe(std::move(row), key);
    }
    return sheet;
}

bool DatabaseManager::LoadDatabaseFromInstruction(const std::string& instructionFileName,
                                                  const std::string& dbDataFileName) {
    std::vector<SheetInfo> infos;
    if (!LoadBinaryInstruction(instructionFileName, infos) || infos.empty()) return false;
    auto reader = ResourceUtils::GetFileStream(dbDataFileName);
    if (!reader) {
        MVUtils::DebugLog("DatabaseManager.LoadDatabase: Failed to get path to " + dbDataFileName);
        return false;
    }
    Contents contents;
    try {
        for (SheetInfo& info : infos) {
            reader->ReadInt();  // the sheet index, implied by the order
            std::string name = reader->ReadString().value_or("");
            ParsedSheet parsed;
            SheetPtr read = ReadSheetDictionaryFromBinaryData(*reader, info);
            // Rebuild the row index; a repeated key keeps its first row.
            parsed.cells = std::make_unique<Cells>(info.typeInfo);
            Cells& cells = *parsed.cells;
            const auto& keys = *read->allKeys();
            for (int32_t r = 0; r < read->count(); ++r) {
                // Insert gets the position the row will have, which is why AddRow follows at once.
                // For the keys A, B, A the third is refused: A stays at 0, B at 1, and RowCount is
                // 2.
                if (parsed.rows.Insert(*cells.Keys(), keys.objectAtIndex(r), cells.RowCount())) {
                    cells.AddRow(read->objectAtIndex(r), keys.objectAtIndex(r));
                }
            }
            cells.Finish();
            // The file's count includes repeated keys, but the info must match the rows kept. It
            // is set after the read above, which needs the file's count, and before info is moved
            // away.
            info.numRow = cells.RowCount();
            parsed.info = std::move(info);
            AddSheet(contents, name, std::move(parsed));
        }
    } catch (const Exception& e) {
        LogDamaged(dbDataFileName, e.Message());
        return false;
    }
    // Reached only when every sheet was read; until here the current database has not been
    // changed.
    Adopt(std::move(contents));
    return true;
}

}  // namespace town
