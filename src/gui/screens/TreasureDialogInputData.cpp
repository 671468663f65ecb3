/*
 * Keeps a treasure message with its reward and turns it into a dictionary and back. The opening
 * sound is a constant of the kind and so is not stored; the beat sound is the caller's and goes
 * under "sound".
 */
#include "gui/screens/TreasureDialogInputData.h"

#include <utility>

#include "foundation/MVUtils.h"

namespace town {

TreasureDialogInputData::TreasureDialogInputData(std::optional<std::string> title,
                                                 std::optional<std::string> message,
                                                 RewardPtr reward,
                                                 std::optional<std::string> soundBeat)
    : PersistedDialogInputData(NO_ID, DIALOG_TYPE, std::string(SOUND_IMMEDIATE),
                               std::move(soundBeat)),
      title(std::move(title)),
      message(std::move(message)),
      reward(std::move(reward)) {}

std::shared_ptr<PersistedDialogInputData> TreasureDialogInputData::FromPersistenceDict(
    const DictPtr& dict) {
    // The reward is rebuilt by Reward::FromDict, the counterpart of the ToDict call in
    // ToPersistenceDict.
    return std::make_shared<TreasureDialogInputData>(
        MVUtils::LoadString(dict, "title"), MVUtils::LoadString(dict, "message"),
        Reward::FromDict(MVUtils::LoadDict(dict, "reward")), MVUtils::LoadString(dict, "sound"));
}

DictPtr TreasureDialogInputData::ToPersistenceDict() const {
    DictPtr dict = Dictionary::Create();
    BuildPersistenceDict(dict, DIALOG_TYPE);
    dict->Set("title", Value(title));
    dict->Set("message", Value(message));
    // A record without a reward still gets the key, with a null value.
    dict->Set("reward", reward ? Value(reward->ToDict()) : Value());
    if (SoundBeat()) dict->Set("sound", *SoundBeat());
    return dict;
}

}  // namespace town
