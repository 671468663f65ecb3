/*
 * Converts a move-in announcement to and from its stored dictionary, with the reader and the
 * writer using the same four keys.
 */
#include "gui/screens/MoveInDialogInputData.h"

#include <utility>

#include "foundation/MVUtils.h"

namespace town {

MoveInDialogInputData::MoveInDialogInputData(std::optional<std::string> characterName,
                                             std::optional<std::string> buildingName,
                                             std::optional<std::string> portraitTexture,
                                             std::optional<std::string> soundBeat)
    : PersistedDialogInputData(NO_ID, DIALOG_TYPE, std::string(SOUND_IMMEDIATE),
                               std::move(soundBeat)),
      characterName(std::move(characterName)),
      buildingName(std::move(buildingName)),
      portraitTexture(std::move(portraitTexture)) {}

std::shared_ptr<PersistedDialogInputData> MoveInDialogInputData::FromPersistenceDict(
    const DictPtr& dict) {
    // Keys must match ToPersistenceDict letter for letter: three are all lower case, but
    // "soundBeat" has a capital B.
    return std::make_shared<MoveInDialogInputData>(
        MVUtils::LoadString(dict, "charactername"), MVUtils::LoadString(dict, "buildingname"),
        MVUtils::LoadString(dict, "portraittexture"), MVUtils::LoadString(dict, "soundBeat"));
}

DictPtr MoveInDialogInputData::ToPersistenceDict() const {
    DictPtr dict = Dictionary::Create();
    // Writes the type name first; PersistedDialogInputData::FromPersistenceDict needs it to find
    // this reader again.
    BuildPersistenceDict(dict, DIALOG_TYPE);
    dict->Set("charactername", Value(characterName));
    dict->Set("buildingname", Value(buildingName));
    dict->Set("portraittexture", Value(portraitTexture));
    // The beat sound is held by the base class, hence the accessor; leaving the key out is how an
    // unset beat is stored.
    if (SoundBeat()) dict->Set("soundBeat", *SoundBeat());
    return dict;
}

}  // namespace town
