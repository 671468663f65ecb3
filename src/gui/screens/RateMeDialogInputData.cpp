/*
 * Builds and stores a record without data of its own: the reader can ignore the entry because the
 * constructor fixes the type and the opening sound and sets no beat sound.
 */
#include "gui/screens/RateMeDialogInputData.h"

#include <string>

namespace town {

RateMeDialogInputData::RateMeDialogInputData()
    : PersistedDialogInputData(NO_ID, DIALOG_TYPE, std::string(SOUND_IMMEDIATE), std::nullopt) {}

std::shared_ptr<PersistedDialogInputData> RateMeDialogInputData::FromPersistenceDict(
    const DictPtr&) {
    return std::make_shared<RateMeDialogInputData>();
}

DictPtr RateMeDialogInputData::ToPersistenceDict() const {
    DictPtr dict = Dictionary::Create();
    BuildPersistenceDict(dict, DIALOG_TYPE);
    return dict;
}

}  // namespace town
