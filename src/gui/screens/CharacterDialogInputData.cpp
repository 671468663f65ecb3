/*
 * Holds a character chat's prompts and converts them to and from the dictionary kept in the save.
 * Both constructors end in the one that takes a list, and reading back uses it too.
 */
#include "gui/screens/CharacterDialogInputData.h"

#include "foundation/MVUtils.h"

namespace town {

CharacterDialogInputData::CharacterDialogInputData(uint32_t sequenceId, const DictPtr& prompt)
    : CharacterDialogInputData(sequenceId, List::Create()) {
    // The delegated constructor has already stored the fresh list, so the prompt goes into the
    // member.
    promptsData->Add(prompt);
}

CharacterDialogInputData::CharacterDialogInputData(uint32_t sequenceId, ListPtr prompts)
    : PersistedDialogInputData(sequenceId, DIALOG_TYPE, std::nullopt, std::nullopt),
      promptsData(std::move(prompts)) {}

std::shared_ptr<PersistedDialogInputData> CharacterDialogInputData::FromPersistenceDict(
    const DictPtr& dict) {
    // Only the sequence id has a fallback; the prompts are loaded as required.
    const uint32_t sequenceId = MVUtils::TryLoadUint(dict, "sequence_id").value_or(NO_ID);
    return std::make_shared<CharacterDialogInputData>(
        sequenceId, MVUtils::LoadList(dict, "prompts", ListKind::Any));
}

DictPtr CharacterDialogInputData::ToPersistenceDict() const {
    DictPtr dict = Dictionary::Create();
    BuildPersistenceDict(dict, DIALOG_TYPE);
    dict->Set("sequence_id", SequenceId());
    // The dictionary gets the record's own list, so a later change to that list shows in both.
    dict->Set("prompts", promptsData);
    return dict;
}

std::string CharacterDialogInputData::ToString() const {
    return "CharacterDialogInputData(prompts=" + MVUtils::DebugListToString(promptsData) + "," +
           DialogInputData::ToString() + ")";
}

}  // namespace town
