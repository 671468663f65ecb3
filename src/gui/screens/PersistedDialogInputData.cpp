/*
 * Restores saved dialog records of different kinds through one entry point. Each record carries a
 * type name, which is looked up in a table that pairs it with a reader and the keys that reader
 * requires. The keys are checked before the reader runs, and a record that cannot be restored
 * gives a null pointer, so callers must check the result. A new persisted kind needs a row in the
 * table, or its saved records will not load.
 */
#include "gui/screens/PersistedDialogInputData.h"

#include <functional>
#include <string>
#include <string_view>

#include "foundation/MVUtils.h"
#include "gui/screens/CharacterDialogInputData.h"
#include "gui/screens/DailyBonusDialogInputData.h"
#include "gui/screens/ExplanationDialogInputData.h"
#include "gui/screens/FoundItemDialogInputData.h"
#include "gui/screens/FoundMovieDialogInputData.h"
#include "gui/screens/LevelUpDialogInputData.h"
#include "gui/screens/MoveInDialogInputData.h"
#include "gui/screens/QuestDialogInputData.h"
#include "gui/screens/QuibblyGamesDialogInputData.h"
#include "gui/screens/RateMeDialogInputData.h"
#include "gui/screens/TreasureDialogInputData.h"

namespace town {

namespace {

using Reader = std::function<std::shared_ptr<PersistedDialogInputData>(const DictPtr&)>;

// Stored type name -> reader, and the keys that reader cannot do without. An entry lacking one
// restores to nothing, like an unknown type, so one damaged entry does not stop the game load.
struct KindRow {
    std::string_view type;
    // Wrapped in std::function, so readers are interchangeable as long as they take a dictionary
    // and return the base pointer.
    Reader read;
    // Sized for two keys; a reader that requires a third needs a larger array.
    std::string_view required[2];  // unused places stay empty
};

// clang-format off
const KindRow KINDS[] = {
    {CharacterDialogInputData::DIALOG_TYPE,          CharacterDialogInputData::FromPersistenceDict,          {"prompts"}},
    {QuestStartDialogInputData::DIALOG_TYPE,         QuestStartDialogInputData::FromPersistenceDict,         {"prompt", "context_data"}},
    {QuestCompleteDialogInputData::DIALOG_TYPE,      QuestCompleteDialogInputData::FromPersistenceDict,      {"prompt", "context_data"}},
    {QuestLineStartDialogInputData::DIALOG_TYPE,     QuestLineStartDialogInputData::FromPersistenceDict,     {"prompt", "context_data"}},
    {QuestLineCompleteDialogInputData::DIALOG_TYPE,  QuestLineCompleteDialogInputData::FromPersistenceDict,  {"prompt", "context_data"}},
    {BootyQuestCompleteDialogInputData::DIALOG_TYPE, BootyQuestCompleteDialogInputData::FromPersistenceDict, {"prompt", "context_data"}},
    {LevelUpDialogInputData::DIALOG_TYPE,            LevelUpDialogInputData::FromPersistenceDict,            {"level", "rewards"}},
    {FoundMovieDialogInputData::STORED_TYPE,         FoundMovieDialogInputData::FromPersistenceDict,         {}},
    {FoundItemDialogInputData::DIALOG_TYPE,          FoundItemDialogInputData::FromPersistenceDict,          {}},
    {ExplanationDialogInputData::DIALOG_TYPE,        ExplanationDialogInputData::FromPersistenceDict,        {}},
    {MoveInDialogInputData::DIALOG_TYPE,             MoveInDialogInputData::FromPersistenceDict,             {}},
    {TreasureDialogInputData::DIALOG_TYPE,           TreasureDialogInputData::FromPersistenceDict,           {"reward"}},
    {QuibblyGamesDialogInputData::DIALOG_TYPE,       QuibblyGamesDialogInputData::FromPersistenceDict,       {"event_data"}},
    {DailyBonusDialogInputData::DIALOG_TYPE,         DailyBonusDialogInputData::FromPersistenceDict,         {}},
    {RateMeDialogInputData::DIALOG_TYPE,             RateMeDialogInputData::FromPersistenceDict,             {}},
};
// clang-format on

}  // namespace

// Stores only the type; each derived writer calls this and then adds its own fields.
void PersistedDialogInputData::BuildPersistenceDict(DictPtr& dict,
                                                    const std::string& typeName) const {
    dict->Set(TYPE, typeName);
}

std::shared_ptr<PersistedDialogInputData> PersistedDialogInputData::FromPersistenceDict(
    const DictPtr& dict) {
    // A missing dictionary or type name yields null quietly, without a log entry.
    if (!dict) return nullptr;
    const std::optional<std::string> type = MVUtils::LoadString(dict, TYPE);
    if (!type) return nullptr;
    for (const KindRow& row : KINDS) {
        if (row.type != *type) continue;
        for (std::string_view key : row.required) {
            // Tests presence only, so a key stored with a null value passes and is left to the
            // reader. For a "level_up" record without "rewards", "level" passes, then "Dialog
            // entry level_up lacks rewards" is logged and null returned.
            if (key.empty() || dict->ContainsKey(key)) continue;
            MVUtils::ErrorLog(Value("Dialog entry " + *type + " lacks " + std::string(key)));
            return nullptr;
        }
        return row.read(dict);
    }
    // No row matched: the type is unknown, and the record is dropped without logging.
    return nullptr;
}

}  // namespace town
