// The found-item, found-movie and level-up dialogs and the game's dialog queue: the quest manager
// and the item drops ask, the screens layer, which owns the dialog records, answers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace town {

class DialogInputData;
class Reward;

// Service: a game's services.dialogs (the quest manager's game, an item drop's game).
class DialogService {
  public:
    using DialogPtr = std::shared_ptr<DialogInputData>;

    virtual ~DialogService() = default;

    virtual DialogPtr FoundItemDialog(const std::string& title, const std::string& message,
                                      const std::optional<std::string>& icon,
                                      const std::optional<std::string>& soundBeat) = 0;
    virtual DialogPtr FoundMovieDialog(const std::string& title, const std::string& message,
                                       const std::string& icon, const std::string& movie,
                                       const std::string& soundBeat) = 0;
    virtual DialogPtr LevelUpDialog(int32_t newLevel,
                                    const std::vector<std::shared_ptr<Reward>>& rewards) = 0;
    // Queues the dialog on its own, with no sequence; nothing while the game has no queue.
    virtual void Queue(DialogPtr dialog) = 0;
    // 0 while the game has no queue.
    virtual size_t NumQueued() = 0;
};

}  // namespace town
