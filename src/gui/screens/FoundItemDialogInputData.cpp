/*
 * Makes found-item records from three sources: a package prompt, ready values, or a stored
 * dictionary. Prompt texts are localised once, on construction, and the results are what gets
 * stored. The protected write helpers let a derived record reuse the same keys around its own.
 */
#include "gui/screens/FoundItemDialogInputData.h"

#include "foundation/MVUtils.h"
#include "gui/toolkit/localization/Language.h"

namespace town {

namespace {

// A missing key or a null text gives an unset value, so the language lookup is only made with a
// real string.
std::optional<std::string> Localised(const DictPtr& prompt, const char* key) {
    if (!prompt || !prompt->ContainsKey(key)) return std::nullopt;
    const std::optional<std::string> text = MVUtils::LoadString(prompt, key);
    return text ? std::optional<std::string>(Language::Get(*text)) : std::nullopt;
}

// For values that are names rather than display texts, such as the icon and the sound beat.
std::optional<std::string> Unchanged(const DictPtr& prompt, const char* key) {
    if (!prompt || !prompt->ContainsKey(key)) return std::nullopt;
    return MVUtils::LoadString(prompt, key);
}

}  // namespace

// Prompt keys differ from stored keys: "body" becomes "message" and "effect" becomes "sound_beat".
FoundItemDialogInputData::FoundItemDialogInputData(uint32_t sequenceId, const DictPtr& prompt)
    : PersistedDialogInputData(sequenceId, DIALOG_TYPE, std::string(SOUND_IMMEDIATE),
                               Unchanged(prompt, "effect")),
      title(Localised(prompt, "title")),
      message(Localised(prompt, "body")),
      icon(Unchanged(prompt, "icon")) {}

// Hands NO_ID to the constructor below, so the stored form of such a record has no "sequence_id".
FoundItemDialogInputData::FoundItemDialogInputData(std::optional<std::string> title,
                                                   std::optional<std::string> message,
                                                   std::optional<std::string> icon,
                                                   std::optional<std::string> soundBeat)
    : FoundItemDialogInputData(NO_ID, std::move(title), std::move(message), std::move(icon),
                               std::move(soundBeat)) {}

FoundItemDialogInputData::FoundItemDialogInputData(uint32_t sequenceId,
                                                   std::optional<std::string> title,
                                                   std::optional<std::string> message,
                                                   std::optional<std::string> icon,
                                                   std::optional<std::string> soundBeat)
    : PersistedDialogInputData(sequenceId, DIALOG_TYPE, std::string(SOUND_IMMEDIATE),
                               std::move(soundBeat)),
      title(std::move(title)),
      message(std::move(message)),
      icon(std::move(icon)) {}

// The texts are taken as stored, with no second language lookup, because they were saved after
// localisation.
std::shared_ptr<PersistedDialogInputData> FoundItemDialogInputData::FromPersistenceDict(
    const DictPtr& dict) {
    return std::make_shared<FoundItemDialogInputData>(
        MVUtils::TryLoadUint(dict, "sequence_id").value_or(NO_ID),
        MVUtils::LoadString(dict, "title"), MVUtils::LoadString(dict, "message"),
        MVUtils::LoadString(dict, "icon"), MVUtils::LoadString(dict, "sound_beat"));
}

DictPtr FoundItemDialogInputData::ToPersistenceDict() const {
    DictPtr dict = Dictionary::Create();
    BuildPersistenceDict(dict, DIALOG_TYPE);
    WriteFoundItemKeys(dict);
    WriteSoundAndSequence(dict);
    return dict;
}

// Writes all three keys even when a value is unset, so they are present in every stored record.
void FoundItemDialogInputData::WriteFoundItemKeys(DictPtr& dict) const {
    dict->Set("title", Value(title));
    dict->Set("message", Value(message));
    dict->Set("icon", Value(icon));
}

// A record of sequence 7 stores "sequence_id": 7; one without a sequence omits the key, and the
// reader's fallback turns that back into NO_ID.
void FoundItemDialogInputData::WriteSoundAndSequence(DictPtr& dict) const {
    if (SoundBeat()) dict->Set("sound_beat", *SoundBeat());
    if (SequenceId() != NO_ID) dict->Set("sequence_id", SequenceId());
}

}  // namespace town
