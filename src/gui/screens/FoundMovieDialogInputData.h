// A found-item notice that also names the movie it unlocked.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "foundation/Dictionary.h"
#include "gui/screens/FoundItemDialogInputData.h"

namespace town {

// Runs as a found item (its type and trigger are "found_item"); only the stored form says
// "found_movie", so a restart gives the movie back.
class FoundMovieDialogInputData : public FoundItemDialogInputData {
  public:
    static constexpr const char* STORED_TYPE = "found_movie";

    // No sequence.
    FoundMovieDialogInputData(std::optional<std::string> title, std::optional<std::string> message,
                              std::optional<std::string> icon, std::optional<std::string> movie,
                              std::optional<std::string> soundBeat);
    // A restored record with its stored sequence (NO_ID when none was stored).
    FoundMovieDialogInputData(uint32_t sequenceId, std::optional<std::string> title,
                              std::optional<std::string> message, std::optional<std::string> icon,
                              std::optional<std::string> movie,
                              std::optional<std::string> soundBeat);

    // As a found item plus "movie".
    static std::shared_ptr<PersistedDialogInputData> FromPersistenceDict(const DictPtr& dict);
    // {"type": "found_movie", "title", "message", "icon", "movie", "sound_beat" only when set,
    // "sequence_id" only when not NO_ID}.
    DictPtr ToPersistenceDict() const override;

    const std::optional<std::string>& Movie() const { return movie; }

  private:
    std::optional<std::string> movie;
};

}  // namespace town
