/*
 * Carries the data shared by the quest kinds to and from the saved dictionary. A kind's
 * ToPersistenceDict fills a new dictionary through BuildPersistenceDict, and its reader passes
 * what ReadStoredFields finds back to the kind's constructor. The sounds are not stored: that
 * constructor picks them again, through PromptSound where the kind allows it.
 */
#include "gui/screens/QuestDialogInputData.h"

#include "foundation/MVUtils.h"

namespace town {

QuestDialogInputData::QuestDialogInputData(uint32_t sequenceId, std::string type,
                                           DictPtr promptData, DictPtr contextData,
                                           std::optional<std::string> soundImmediate,
                                           std::optional<std::string> soundBeat,
                                           std::optional<uint32_t> questId)
    : PersistedDialogInputData(sequenceId, std::move(type), std::move(soundImmediate),
                               std::move(soundBeat)),
      promptData(std::move(promptData)),
      contextData(std::move(contextData)),
      questId(questId) {}

std::optional<std::string> QuestDialogInputData::PromptSound(const DictPtr& prompt, const char* key,
                                                             const char* fallback) {
    // Presence of the key decides, not its value: a prompt with "effect" = "Chime" gives "Chime",
    // while a null prompt or one without the key gives the fallback.
    if (prompt && prompt->ContainsKey(key)) return MVUtils::LoadString(prompt, key);
    return std::string(fallback);
}

void QuestDialogInputData::BuildPersistenceDict(DictPtr& dict, const std::string& typeName) const {
    PersistedDialogInputData::BuildPersistenceDict(dict, typeName);
    dict->Set("sequence_id", SequenceId());
    // A missing dictionary is written as an explicit null, so the key is there when
    // ReadStoredFields asks for it.
    dict->Set("prompt", promptData ? Value(promptData) : Value());
    dict->Set("context_data", contextData ? Value(contextData) : Value());
    // Tests presence, so an id of 0 is written too.
    if (questId) dict->Set("quest_id", *questId);
}

QuestDialogInputData::StoredFields QuestDialogInputData::ReadStoredFields(const DictPtr& dict) {
    const Value& prompt = dict->Get("prompt");
    const Value& context = dict->Get("context_data");
    return {MVUtils::TryLoadUint(dict, "sequence_id").value_or(NO_ID),
            prompt.IsNull() ? nullptr : prompt.AsDictionary(),
            context.IsNull() ? nullptr : context.AsDictionary(),
            MVUtils::TryLoadUint(dict, "quest_id")};
}

}  // namespace town
