/*
 * Extends the found-item record with a movie name and stores it beside the inherited keys. Title,
 * message, icon, beat and sequence are held by the base class, whose protected helpers write them.
 */
#include "gui/screens/FoundMovieDialogInputData.h"

#include "foundation/MVUtils.h"

namespace town {

FoundMovieDialogInputData::FoundMovieDialogInputData(std::optional<std::string> title,
                                                     std::optional<std::string> message,
                                                     std::optional<std::string> icon,
                                                     std::optional<std::string> movie,
                                                     std::optional<std::string> soundBeat)
    : FoundMovieDialogInputData(NO_ID, std::move(title), std::move(message), std::move(icon),
                                std::move(movie), std::move(soundBeat)) {}

// Also the constructor used for restoring, since it can carry a stored sequence id.
FoundMovieDialogInputData::FoundMovieDialogInputData(uint32_t sequenceId,
                                                     std::optional<std::string> title,
                                                     std::optional<std::string> message,
                                                     std::optional<std::string> icon,
                                                     std::optional<std::string> movie,
                                                     std::optional<std::string> soundBeat)
    : FoundItemDialogInputData(sequenceId, std::move(title), std::move(message), std::move(icon),
                               std::move(soundBeat)),
      movie(std::move(movie)) {}

// A dictionary without "sequence_id" gives a record outside any sequence, as for found items.
std::shared_ptr<PersistedDialogInputData> FoundMovieDialogInputData::FromPersistenceDict(
    const DictPtr& dict) {
    return std::make_shared<FoundMovieDialogInputData>(
        MVUtils::TryLoadUint(dict, "sequence_id").value_or(NO_ID),
        MVUtils::LoadString(dict, "title"), MVUtils::LoadString(dict, "message"),
        MVUtils::LoadString(dict, "icon"), MVUtils::LoadString(dict, "movie"),
        MVUtils::LoadString(dict, "sound_beat"));
}

DictPtr FoundMovieDialogInputData::ToPersistenceDict() const {
    DictPtr dict = Dictionary::Create();
    // The base constructor passes on the found-item type, so the type to store is named explicitly
    // here.
    BuildPersistenceDict(dict, STORED_TYPE);
    // The inherited texts are private to the base class, so they can be written only through its
    // helper.
    WriteFoundItemKeys(dict);
    dict->Set("movie", Value(movie));
    WriteSoundAndSequence(dict);
    return dict;
}

}  // namespace town
