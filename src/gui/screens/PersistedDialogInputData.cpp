#include "gui/screens/PersistedDialogInputData.h"

#include <functional>
#include <string_view>

#include "foundation/MVUtils.h"
#include "gui/screens/CharacterDialogInputData.h"
#include "gui/screens/ExplanationDialogInputData.h"
#include "gui/screens/FoundItemDialogInputData.h"
#include "gui/screens/FoundMovieDialogInputData.h"
#include "gui/screens/LevelUpDialogInputData.h"
#include "gui/screens/QuestDialogInputData.h"
#include "gui/screens/QuibblyGamesDialogInputData.h"

namespace town {

namespace {

using Reader = std::function<std::shared_ptr<PersistedDialogInputData>(const DictPtr&)>;

// Stored type name -> reader. Kinds whose screens are not built yet have no row and restore to
// nothing.
struct KindRow {
    std::string_view type;
    Reader read;
};

const KindRow KINDS[] = {
    {CharacterDialogInputData::DIALOG_TYPE, CharacterDialogInputData::FromPersistenceDict},
    {QuestStartDialogInputData::DIALOG_TYPE, QuestStartDialogInputData::FromPersistenceDict},
    {QuestCompleteDialogInputData::DIALOG_TYPE, QuestCompleteDialogInputData::FromPersistenceDict},
    {QuestLineStartDialogInputData::DIALOG_TYPE,
     QuestLineStartDialogInputData::FromPersistenceDict},
    {QuestLineCompleteDialogInputData::DIALOG_TYPE,
     QuestLineCompleteDialogInputData::FromPersistenceDict},
    {BootyQuestCompleteDialogInputData::DIALOG_TYPE,
     BootyQuestCompleteDialogInputData::FromPersistenceDict},
    {LevelUpDialogInputData::DIALOG_TYPE, LevelUpDialogInputData::FromPersistenceDict},
    {FoundMovieDialogInputData::STORED_TYPE, FoundMovieDialogInputData::FromPersistenceDict},
    {FoundItemDialogInputData::DIALOG_TYPE, FoundItemDialogInputData::FromPersistenceDict},
    {QuibblyGamesDialogInputData::DIALOG_TYPE, QuibblyGamesDialogInputData::FromPersistenceDict},
    {ExplanationDialogInputData::DIALOG_TYPE, ExplanationDialogInputData::FromPersistenceDict},
};

}  // namespace

void PersistedDialogInputData::BuildPersistenceDict(DictPtr& dict,
                                                    const std::string& typeName) const {
    dict->Set(TYPE, typeName);
}

std::shared_ptr<PersistedDialogInputData> PersistedDialogInputData::FromPersistenceDict(
    const DictPtr& dict) {
    if (!dict) return nullptr;
    const std::optional<std::string> type = MVUtils::LoadString(dict, TYPE);
    if (!type) return nullptr;
    for (const KindRow& row : KINDS) {
        if (row.type == *type) return row.read(dict);
    }
    return nullptr;
}

}  // namespace town
