// The dialog package of the "Dialogs" sheet: one prompt a row, grouped into sequences by "did".
#include <array>
#include <optional>
#include <string>

#include "content/DatabaseManager.h"
#include "content/NumberedRowWalk.h"
#include "foundation/List.h"
#include "foundation/MVError.h"
#include "foundation/MVUtils.h"
#include "gui/screens/DialogPackageManager.h"

namespace town {

namespace {

// Prompt key <- sheet column, for the texts a prompt carries when its cell is set.
constexpr std::array<std::pair<const char*, const char*>, 9> PROMPT_TEXTS = {{
    {"character_icon", "character icon"},
    {"text", "text"},
    {"voiceover", "voiceover"},
    {"title", "title"},
    {"icon", "icon"},
    {"portrait", "portrait"},
    {"heading", "heading"},
    {"body", "body"},
    {"effect", "effect"},
}};

// A cell counts as set when it is present, not empty and not exactly "n/a". The comparison is
// case-sensitive, so "N/A" would pass as a text.
bool IsSet(const std::optional<std::string>& text) {
    return text && !text->empty() && *text != "n/a";
}

// Binds the database to one sheet, so that callers name only a row and a column. A negative column
// index reads as nothing without asking the database, which lets the result of a failed column
// lookup be passed straight on. The database is held by reference and must outlive the reader.
class SheetReader {
  public:
    SheetReader(const DatabaseManager& database, int32_t sheet) : db(database), sheet(sheet) {}

    // The column's index; a missing column is logged once and reads as nothing.
    int32_t Column(const std::string& name) const {
        const int32_t index = db.GetColumnIndexInSheet(sheet, name);
        if (index < 0) MVError::DM_LOG_ERROR_INVALID_COLUMN(name);
        return index;
    }
    std::optional<int32_t> Int(int32_t row, int32_t column) const {
        if (column < 0) return std::nullopt;
        return db.GetIntCell(sheet, row, column);
    }
    std::optional<std::string> Text(int32_t row, int32_t column) const {
        if (column < 0) return std::nullopt;
        return db.GetStringCell(sheet, row, column);
    }

  private:
    const DatabaseManager& db;
    int32_t sheet;
};

// reward[kind][did] = amount, making the maps as needed.
void AddReward(DictPtr& prompt, const std::string& kind, const std::string& did, int32_t amount) {
    // An existing map is reused, so several rewards of one prompt gather in it: 50 xp and 100 gold
    // give {"resources": {"5": 50, "3": 100}}.
    DictPtr reward = MVUtils::TryLoadDict(prompt, "reward");
    if (!reward) {
        reward = Dictionary::Create();
        prompt->Set("reward", reward);
    }
    DictPtr amounts = MVUtils::TryLoadDict(reward, kind);
    if (!amounts) {
        amounts = Dictionary::Create();
        reward->Set(kind, amounts);
    }
    amounts->Set(did, amount);
}

}  // namespace

// Resolves the fixed columns, then makes one pass over the rows, building a prompt from each and
// adding it to its sequence. The package is stored only after the pass, under did 1.
void DialogPackageManager::LoadSheetPackage(const DatabaseManager& database) {
    NumberedRowWalk walk(database, SHEET);
    // Leaving here stores no package, so FindDialogPackage(1) gives null after construction.
    if (!walk.IsValid()) return;
    const SheetReader sheet(database, walk.SheetIndex());
    const int32_t specialColumn = sheet.Column("special rewards");
    const int32_t typeColumn = sheet.Column("type");
    const int32_t didColumn = sheet.Column("did");
    // Entry i holds the column for PROMPT_TEXTS[i]; the row loop relies on both arrays having the
    // same order.
    std::array<int32_t, PROMPT_TEXTS.size()> textColumns{};
    for (size_t i = 0; i < PROMPT_TEXTS.size(); ++i)
        textColumns[i] = sheet.Column(PROMPT_TEXTS[i].second);
    const int32_t xpColumn = sheet.Column("reward xp");
    const int32_t goldColumn = sheet.Column("reward gold");

    ListPtr sequences = List::Create();
    std::map<uint32_t, ListPtr> promptsOf;
    // -1 means not read yet. The number of special rewards is taken from a row that was found and
    // then serves the rows after it; an absent cell counts as 0.
    int32_t specialCount = -1;
    NumberedRowWalk::Step step;
    while (walk.Next(step)) {
        // An id without a row is logged and skipped, and the walk goes on with the next one.
        if (step.row < 0) {
            MVUtils::ErrorLog(std::string(SHEET) + ": no row for id " + std::to_string(step.id));
            continue;
        }
        const int32_t row = step.row;
        if (specialCount < 0) specialCount = sheet.Int(row, specialColumn).value_or(0);
        // A row without a readable did falls into sequence 0.
        const auto sequenceId = static_cast<uint32_t>(sheet.Int(row, didColumn).value_or(0));

        DictPtr prompt = Dictionary::Create();
        // The type is written even when the cell gives nothing, unlike the texts below, whose keys
        // are left out when unset.
        prompt->Set("type", Value(sheet.Text(row, typeColumn)));
        for (size_t i = 0; i < PROMPT_TEXTS.size(); ++i) {
            const std::optional<std::string> text = sheet.Text(row, textColumns[i]);
            if (IsSet(text)) prompt->Set(PROMPT_TEXTS[i].first, *text);
        }
        // Zero, negative and missing amounts add nothing, so a prompt without rewards has no
        // "reward" key at all.
        if (const int32_t xp = sheet.Int(row, xpColumn).value_or(0); xp > 0)
            AddReward(prompt, "resources", "5", xp);
        if (const int32_t gold = sheet.Int(row, goldColumn).value_or(0); gold > 0)
            AddReward(prompt, "resources", "3", gold);
        // The numbered columns start at 1: a count of 2 reads "special reward type 1" and "special
        // reward type 2" with their did and amount columns.
        for (int32_t n = 1; n <= specialCount; ++n) {
            const std::string suffix = std::to_string(n);
            const std::optional<std::string> kind =
                sheet.Text(row, sheet.Column("special reward type " + suffix));
            // An unset kind skips only this slot; later slots of the row are still read.
            if (!IsSet(kind)) continue;
            const int32_t did =
                sheet.Int(row, sheet.Column("special reward did " + suffix)).value_or(0);
            const int32_t amount =
                sheet.Int(row, sheet.Column("special reward amount " + suffix)).value_or(0);
            AddReward(prompt, *kind, std::to_string(did), amount);
        }

        // The reference is null the first time a sequence id turns up, and the sequence is then
        // created. Rows with dids 7, 9, 7 give sequence 7 with two prompts, followed by sequence 9
        // with one.
        ListPtr& prompts = promptsOf[sequenceId];
        if (!prompts) {
            prompts = List::Create();
            DictPtr sequence = Dictionary::Create();
            // The cast undoes the one made when the did was read, so a cell holding -1 is stored
            // as -1 again.
            sequence->Set("id", static_cast<int32_t>(sequenceId));
            sequence->Set("prompts", prompts);
            sequences->Add(sequence);
        }
        prompts->Add(prompt);
    }

    DictPtr package = Dictionary::Create();
    package->Set("type", "dialogs");
    package->Set("did", 1);
    package->Set("sequences", sequences);
    // Replaces a package already held under did 1 instead of keeping the older one.
    dialogPackages.insert_or_assign(1u, DialogPackage(package));
}

}  // namespace town
