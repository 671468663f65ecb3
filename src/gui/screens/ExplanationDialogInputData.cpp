/*
 * Converts a single-message explanation to and from its stored dictionary. The sequence and
 * opening sound are fixed by the constructor, so only the message and the optional beat vary
 * between records.
 */
#include "gui/screens/ExplanationDialogInputData.h"

#include <utility>

#include "foundation/MVUtils.h"

namespace town {

ExplanationDialogInputData::ExplanationDialogInputData(std::optional<std::string> message,
                                                       std::optional<std::string> soundBeat)
    : PersistedDialogInputData(NO_ID, DIALOG_TYPE, std::string(SOUND_IMMEDIATE),
                               std::move(soundBeat)),
      message(std::move(message)) {}

std::shared_ptr<PersistedDialogInputData> ExplanationDialogInputData::FromPersistenceDict(
    const DictPtr& dict) {
    return std::make_shared<ExplanationDialogInputData>(MVUtils::LoadString(dict, "message"),
                                                        MVUtils::LoadString(dict, "soundBeat"));
}

DictPtr ExplanationDialogInputData::ToPersistenceDict() const {
    DictPtr dict = Dictionary::Create();
    BuildPersistenceDict(dict, DIALOG_TYPE);
    dict->Set("message", Value(message));
    // The key is "soundBeat" here, while found-item records use "sound_beat"; it must match the
    // one FromPersistenceDict reads.
    if (SoundBeat()) dict->Set("soundBeat", *SoundBeat());
    return dict;
}

}  // namespace town
