// The game's dialog service with the found-item and level-up dialogs handed to the test as a
// line ("title|message|icon|beat", "level <n> rewards <count>") instead of queued, and the
// found-movie dialogs too ("icon|movie|beat") when the test asks for them; other dialogs are
// queued as usual, and the queue's length is the test's.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "gui/screens/FoundItemDialogInputData.h"
#include "gui/screens/FoundMovieDialogInputData.h"
#include "gui/screens/GameDialogs.h"
#include "gui/screens/LevelUpDialogInputData.h"

namespace town::test {

class RecordingDialogs : public GameDialogs {
  public:
    using Note = std::function<void(const std::string& line)>;

    RecordingDialogs(Game& game, Note note, std::function<size_t()> queued, Note movies = nullptr)
        : GameDialogs(game),
          note_(std::move(note)),
          queued_(std::move(queued)),
          movies_(std::move(movies)) {}

    void Queue(DialogPtr dialog) override {
        if (auto movie = std::dynamic_pointer_cast<FoundMovieDialogInputData>(dialog)) {
            if (movies_)
                movies_(movie->Icon().value_or("") + "|" + movie->Movie().value_or("") + "|" +
                        movie->SoundBeat().value_or(""));
            else
                GameDialogs::Queue(std::move(dialog));
        } else if (auto found = std::dynamic_pointer_cast<FoundItemDialogInputData>(dialog)) {
            note_(found->Title().value_or("") + "|" + found->Message().value_or("") + "|" +
                  found->Icon().value_or("") + "|" + found->SoundBeat().value_or(""));
        } else if (auto levelUp = std::dynamic_pointer_cast<LevelUpDialogInputData>(dialog)) {
            note_("level " + std::to_string(levelUp->NewLevel()) + " rewards " +
                  std::to_string(levelUp->Rewards().size()));
        } else {
            GameDialogs::Queue(std::move(dialog));
        }
    }
    size_t NumQueued() override { return queued_(); }

  private:
    Note note_;
    std::function<size_t()> queued_;
    Note movies_;
};

}  // namespace town::test
