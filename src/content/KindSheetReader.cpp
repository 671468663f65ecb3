/*
 * Walks a sheet and turns its cells into dictionary entries filed in a shared table. NextRow moves
 * the walk and sets the did, type and name on which the later reads, File and the duplicate check
 * depend, so it or NextNewRow must return true first. Each step carries two rows: the walked one
 * and the one its id names, which most reads use. Column indices are remembered by name, and the
 * Set methods combine a cell read with a rule for storing the value.
 */
#include "content/KindSheetReader.h"

#include <utility>

#include "content/DatabaseManager.h"
#include "content/EntityTypeNamingHelper.h"
#include "foundation/MVUtils.h"

namespace town {

// walk_ is built from database_ and sheetName_, so both must stay declared before it in the class.
KindSheetReader::KindSheetReader(std::string sheetName, DictPtr table)
    : database_(DatabaseManager::Instance()),
      sheetName_(std::move(sheetName)),
      table_(std::move(table)),
      walk_(database_, sheetName_) {
    // With an invalid walk the column indices keep their -1 and no column is looked up.
    if (!walk_.IsValid()) return;
    didColumn_ = Column("did");
    typeColumn_ = Column("type");
    widthColumn_ = Column("width");
    heightColumn_ = Column("height");
}

// The did and type must be read before the name, which is made from both. At the end of the walk
// the previous row's values stay as they were.
bool KindSheetReader::NextRow() {
    if (!walk_.Next(step_)) return false;
    did_ = Int(didColumn_, "did");
    type_ = TextAt(step_.row, "type").AsNullableString();
    name_ = EntityTypeNamingHelper::GetBlueprintName(type_, did_);
    return true;
}

// The table is checked afresh for each row, so entries filed during this walk count too: when two
// rows give the same name and the first was filed, the second is skipped.
bool KindSheetReader::NextNewRow() {
    while (NextRow()) {
        if (IsNewName()) return true;
    }
    return false;
}

bool KindSheetReader::IsNewName() const { return !table_->ContainsKey(name_); }

void KindSheetReader::File(DictPtr entry) { table_->Set(name_, std::move(entry)); }

// A negative index is remembered as well, so a missing column is searched for only once. The find
// takes the string_view directly, and a string is built only for a new column.
int32_t KindSheetReader::Column(std::string_view column) {
    auto found = columns_.find(column);
    if (found != columns_.end()) return found->second;
    int32_t index = database_.GetColumnIndexInSheet(walk_.SheetIndex(), column);
    columns_.emplace(std::string(column), index);
    return index;
}

int32_t KindSheetReader::Int(int32_t columnIndex, std::string_view column) const {
    // A missing row or column goes by name, for the database's own line and failure.
    if (columnIndex < 0 || step_.row < 0) {
        return database_.GetIntCell(walk_.SheetIndex(), step_.row, column);
    }
    return database_.GetIntCell(walk_.SheetIndex(), step_.row, columnIndex);
}

int32_t KindSheetReader::Int(std::string_view column) { return Int(Column(column), column); }

// Follows the same rule as Int: a negative row or index goes to the lookup by name.
float KindSheetReader::Float(std::string_view column) {
    int32_t index = Column(column);
    if (index < 0 || step_.row < 0) {
        return database_.GetFloatCell(walk_.SheetIndex(), step_.row, column);
    }
    return database_.GetFloatCell(walk_.SheetIndex(), step_.row, index);
}

// The row is a parameter so that Text and WalkedText can share this code and its column cache.
Value KindSheetReader::TextAt(int32_t row, std::string_view column) {
    int32_t index = Column(column);
    if (index < 0 || row < 0)
        return Value(database_.GetStringCell(walk_.SheetIndex(), row, column));
    return Value(database_.GetStringCell(walk_.SheetIndex(), row, index));
}

Value KindSheetReader::Text(std::string_view column) { return TextAt(step_.row, column); }

Value KindSheetReader::WalkedText(std::string_view column) {
    return TextAt(step_.walkedRow, column);
}

void KindSheetReader::SetInt(Dictionary& entry, std::string_view key, std::string_view column) {
    entry.Set(key, Int(column));
}

void KindSheetReader::SetFloat(Dictionary& entry, std::string_view key, std::string_view column) {
    entry.Set(key, Float(column));
}

void KindSheetReader::SetBool(Dictionary& entry, std::string_view key, std::string_view column) {
    entry.Set(key, Bool(column));
}

void KindSheetReader::SetText(Dictionary& entry, std::string_view key, std::string_view column) {
    entry.Set(key, Text(column));
}

void KindSheetReader::SetWalkedText(Dictionary& entry, std::string_view key,
                                    std::string_view column) {
    entry.Set(key, WalkedText(column));
}

// A value below the limit leaves entry untouched. A cell of 0 is stored when least is 0 and
// skipped when it is 1.
void KindSheetReader::SetIntFrom(Dictionary& entry, std::string_view key, std::string_view column,
                                 int32_t least) {
    int32_t value = Int(column);
    if (value >= least) entry.Set(key, value);
}

// Unlike SetIntFrom, this writes the key either way: a cell of -1 stores null, and 0 stores 0.
void KindSheetReader::SetIntOrNull(Dictionary& entry, std::string_view key,
                                   std::string_view column) {
    int32_t value = Int(column);
    entry.Set(key, value >= 0 ? Value(value) : Value());
}

// Only the exact text "n/a" is skipped. A null text is not a string, so it passes the check and
// the key is set to null.
void KindSheetReader::SetTextUnlessNA(Dictionary& entry, std::string_view key,
                                      std::string_view column) {
    Value text = Text(column);
    if (!IsNA(text)) entry.Set(key, std::move(text));
}

void KindSheetReader::SetWalkedTextUnlessNA(Dictionary& entry, std::string_view key,
                                            std::string_view column) {
    Value text = WalkedText(column);
    if (!IsNA(text)) entry.Set(key, std::move(text));
}

// Rules run in table order, so rows that share a key are applied one after another.
void KindSheetReader::SetColumns(Dictionary& entry, std::span<const ColumnRule> columns) {
    for (const ColumnRule& c : columns) {
        // clang-format off
        switch (c.read) {
            // Returns the value NextRow already read, whereas Height and Width read their cells
            // again through stored indices.
            case Read::Did:                   entry.Set(c.key, Did()); break;
            case Read::Height:                entry.Set(c.key, Height()); break;
            case Read::Width:                 entry.Set(c.key, Width()); break;
            case Read::Type:                  entry.Set(c.key, Type()); break;
            case Read::Int:                   SetInt(entry, c.key, c.column); break;
            case Read::Float:                 SetFloat(entry, c.key, c.column); break;
            case Read::Bool:                  SetBool(entry, c.key, c.column); break;
            case Read::Text:                  SetText(entry, c.key, c.column); break;
            case Read::WalkedText:            SetWalkedText(entry, c.key, c.column); break;
            case Read::IntOrNull:             SetIntOrNull(entry, c.key, c.column); break;
            // The last argument is the smallest value kept: 0 keeps zero, and the 1 in the next
            // case drops it.
            case Read::IntFromZero:           SetIntFrom(entry, c.key, c.column, 0); break;
            case Read::IntAboveZero:          SetIntFrom(entry, c.key, c.column, 1); break;
            case Read::TextUnlessNA:          SetTextUnlessNA(entry, c.key, c.column); break;
            case Read::WalkedTextUnlessNA:    SetWalkedTextUnlessNA(entry, c.key, c.column); break;
            // The row's own key and column are ignored here; the result is filed under
            // point_of_interest.
            case Read::PointOfInterest:       SetPointOfInterest(entry); break;
            case Read::PointOfInterestWalked: SetPointOfInterest(entry, true); break;
        }
        // clang-format on
    }
}

// The flag affects only the facing; x and y come from the row named by the id in both cases.
void KindSheetReader::SetPointOfInterest(Dictionary& entry, bool facingFromWalkedRow) {
    DictPtr point = Child(entry, "point_of_interest");
    const char* facing = "point of interest facing";
    point->Set("facing", facingFromWalkedRow ? WalkedText(facing) : Text(facing));
    SetInt(*point, "x", "point of interest x");
    SetInt(*point, "y", "point of interest y");
}

// With prefix "limit " and count 2, the columns "limit 1" and "limit 2" fill keys "1" and "2".
void KindSheetReader::SetInstanceLimits(Dictionary& entry, std::string_view prefix, int32_t count) {
    DictPtr limits = Child(entry, "instance_limit");
    std::string column(prefix);
    for (int32_t k = 1; k <= count; ++k) {
        // Cuts the previous number off before the next is added; without this the second column
        // would end in "12".
        column.resize(prefix.size());
        column += std::to_string(k);
        limits->Set(std::to_string(k), Int(column));
    }
}

// The movie id becomes the key, not the value. A cell of 0 or less returns before Child, so no
// empty movies dictionary is left behind.
void KindSheetReader::SetMovie(Dictionary& reward, std::string_view column) {
    int32_t movie = Int(column);
    if (movie <= 0) return;
    Child(reward, "movies")->Set(std::to_string(movie), 1);
}

// A repeat does not stop the load: the new value is dropped, and the log names the sheet and row
// id so the cell can be found.
void KindSheetReader::PutNew(Dictionary& dictionary, const std::string& key, Value value,
                             std::string_view path) const {
    if (dictionary.ContainsKey(key)) {
        MVUtils::ErrorLog("Repeated key " + key + " in " + std::string(path) + " of " + sheetName_ +
                          " row " + std::to_string(step_.id));
        return;
    }
    dictionary.Set(key, std::move(value));
}

// The parent and the caller share the new dictionary, so values set after this call also show up
// in the parent.
DictPtr KindSheetReader::Child(Dictionary& parent, std::string_view key) {
    DictPtr child = Dictionary::Create();
    parent.Set(key, child);
    return child;
}

}  // namespace town
