#include "gui/screens/FoundMovieDialogInputData.h"

#include "foundation/MVUtils.h"

namespace town {

FoundMovieDialogInputData::FoundMovieDialogInputData(std::optional<std::string> title,
                                                     std::optional<std::string> message,
                                                     std::optional<std::string> icon,
                                                     std::optional<std::string> movie,
                                                     std::optional<std::string> soundBeat)
    : FoundItemDialogInputData(std::move(title), std::move(message), std::move(icon),
                               std::move(soundBeat)),
      movie(std::move(movie)) {}

std::shared_ptr<PersistedDialogInputData> FoundMovieDialogInputData::FromPersistenceDict(
    const DictPtr& dict) {
    return std::make_shared<FoundMovieDialogInputData>(
        MVUtils::LoadString(dict, "title"), MVUtils::LoadString(dict, "message"),
        MVUtils::LoadString(dict, "icon"), MVUtils::LoadString(dict, "movie"),
        MVUtils::LoadString(dict, "sound_beat"));
}

DictPtr FoundMovieDialogInputData::ToPersistenceDict() const {
    DictPtr dict = Dictionary::Create();
    BuildPersistenceDict(dict, STORED_TYPE);
    dict->Set("title", Value(Title()));
    dict->Set("message", Value(Message()));
    dict->Set("icon", Value(Icon()));
    dict->Set("movie", Value(movie));
    if (SoundBeat()) dict->Set("sound_beat", *SoundBeat());
    return dict;
}

}  // namespace town
