// One kind sheet walked row by row into sheet entries of the blueprint sheet-data table.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "content/NumberedRowWalk.h"
#include "foundation/Dictionary.h"

namespace town {

class DatabaseManager;

// Walks the numbered rows of one sheet of DatabaseManager::Instance(). Cells are read from the
// row the walked row's "id" names; the Walked* reads take the walked row itself. Column
// indices are looked up once per sheet; a column the sheet lacks is read by name so the
// database logs and raises as it does for any missing cell.
//
//   KindSheetReader sheet("Debris", table);
//   while (sheet.NextNewRow()) { auto entry = Dictionary::Create(); ...; sheet.File(entry); }
class KindSheetReader {
  public:
    // The sheet's missing or empty state is logged here; the walk then yields nothing.
    KindSheetReader(std::string sheetName, DictPtr table);

    // The next visited row, its did, type and blueprint name read; false at the end.
    bool NextRow();
    // The next visited row whose blueprint name the table does not hold yet.
    bool NextNewRow();
    bool IsNewName() const;
    // Files entry under the current row's blueprint name.
    void File(DictPtr entry);

    int32_t Did() const { return did_; }
    const std::optional<std::string>& Type() const { return type_; }
    const std::string& Name() const { return name_; }
    int32_t Width() { return Int(widthColumn_, "width"); }
    int32_t Height() { return Int(heightColumn_, "height"); }

    int32_t Int(std::string_view column);
    float Float(std::string_view column);
    // Null when the sheet lacks the column or the cell holds no text.
    Value Text(std::string_view column);
    Value WalkedText(std::string_view column);
    // True only for the int 1.
    bool Bool(std::string_view column) { return Int(column) == 1; }

    // The cell rules, each putting one key of entry.
    void SetInt(Dictionary& entry, std::string_view key, std::string_view column);
    void SetFloat(Dictionary& entry, std::string_view key, std::string_view column);
    void SetBool(Dictionary& entry, std::string_view key, std::string_view column);
    void SetText(Dictionary& entry, std::string_view key, std::string_view column);
    void SetWalkedText(Dictionary& entry, std::string_view key, std::string_view column);
    // The key only when the int is at least least (0 for ">= 0", 1 for "> 0").
    void SetIntFrom(Dictionary& entry, std::string_view key, std::string_view column,
                    int32_t least);
    // The int when 0 or more, else an overriding null.
    void SetIntOrNull(Dictionary& entry, std::string_view key, std::string_view column);
    void SetTextUnlessNA(Dictionary& entry, std::string_view key, std::string_view column);
    void SetWalkedTextUnlessNA(Dictionary& entry, std::string_view key, std::string_view column);
    // point_of_interest {facing, x, y}, the facing from the walked row when asked.
    void SetPointOfInterest(Dictionary& entry, bool facingFromWalkedRow = false);
    // instance_limit {"1": .., "N": ..} from prefix + k; present and empty for N <= 0.
    void SetInstanceLimits(Dictionary& entry, std::string_view prefix, int32_t count);
    // reward/movies {"<id>": 1} when the movie cell is above 0.
    void SetMovie(Dictionary& reward, std::string_view column);

    // How a column of a kind's column table is read into its key.
    enum class Read {
        Did,
        Height,
        Width,
        Type,
        Int,
        Float,
        Bool,
        Text,
        WalkedText,
        IntOrNull,
        IntFromZero,   // SetIntFrom(..., 0)
        IntAboveZero,  // SetIntFrom(..., 1)
        TextUnlessNA,
        WalkedTextUnlessNA,
        PointOfInterest,
        PointOfInterestWalked,  // the facing from the walked row
    };
    // One row of a kind's column table: the rule, the entry's key and the sheet's column (none
    // for the did, size, type and point-of-interest rows).
    struct ColumnRule {
        Read read;
        const char* key = nullptr;
        const char* column = nullptr;
    };
    // Each column of the table by its rule, in the table's order.
    void SetColumns(Dictionary& entry, std::span<const ColumnRule> columns);

    // Adds key to a composed dictionary; a key already there keeps its first value and the
    // repeat is logged with path (the dictionary's key path in the entry).
    void PutNew(Dictionary& dictionary, const std::string& key, Value value,
                std::string_view path) const;

    // A sheet entry, sized for the keys of the largest kind.
    static DictPtr NewEntry() { return std::make_shared<Dictionary>(kEntryKeys); }
    // A new dictionary filed under key.
    static DictPtr Child(Dictionary& parent, std::string_view key);
    static bool IsNA(const Value& text) { return text.IsString() && text.AsString() == "n/a"; }

  private:
    static constexpr size_t kEntryKeys = 40;

    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };

    int32_t Column(std::string_view column);
    int32_t Int(int32_t columnIndex, std::string_view column) const;
    Value TextAt(int32_t row, std::string_view column);

    const DatabaseManager& database_;
    std::string sheetName_;
    DictPtr table_;
    NumberedRowWalk walk_;
    NumberedRowWalk::Step step_;
    std::unordered_map<std::string, int32_t, TextHash, std::equal_to<>> columns_;
    int32_t didColumn_ = -1;
    int32_t typeColumn_ = -1;
    int32_t widthColumn_ = -1;
    int32_t heightColumn_ = -1;
    int32_t did_ = -1;
    std::optional<std::string> type_;
    std::string name_;
};

}  // namespace town
