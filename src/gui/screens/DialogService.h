// The dialog records and the game's dialog queue: the quest manager, quest definitions and the
// item drops ask, the screens layer, which owns the dialog records, answers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/Dictionary.h"
#include "world/simulation/ITrigger.h"

namespace town {

class DialogInputData;
class DialogPackageManager;
class Reward;

// Service: a game's services.dialogs (the quest manager's game, the game a quest definition makes
// its dialogs for, an item drop's game).
class DialogService {
  public:
    using DialogPtr = std::shared_ptr<DialogInputData>;
    using DialogList = std::vector<DialogPtr>;
    enum class QuestDialogKind { Start, Complete };

    virtual ~DialogService() = default;

    virtual DialogPtr FoundItemDialog(const std::string& title, const std::string& message,
                                      const std::optional<std::string>& icon,
                                      const std::optional<std::string>& soundBeat) = 0;
    virtual DialogPtr FoundMovieDialog(const std::string& title, const std::string& message,
                                       const std::string& icon, const std::string& movie,
                                       const std::string& soundBeat) = 0;
    virtual DialogPtr LevelUpDialog(int32_t newLevel,
                                    const std::vector<std::shared_ptr<Reward>>& rewards) = 0;
    // The daily-bonus notice from the cached calendar (no sequence).
    virtual DialogPtr DailyBonusDialog() = 0;
    // A daily-bonus record waits in the game's queue (the queue keeps one not yet shown across
    // starts); false while the game has no queue.
    virtual bool DailyBonusQueued() = 0;
    // Queues the dialog on its own, with no sequence; nothing while the game has no queue.
    virtual void Queue(DialogPtr dialog) = 0;
    // 0 while the game has no queue.
    virtual size_t NumQueued() = 0;
    // The kind and sequence of the head record of the game's queue, the one the dialog mode
    // shows next; none while the queue is empty or the game has none.
    struct QueuedDialog {
        std::string type;
        uint32_t sequenceId = 0;
    };
    virtual std::optional<QueuedDialog> CurrentDialog() = 0;
    // Removes the head record as its closing button does (DialogPackageManager::
    // RemoveCurrentDialogInput); nothing while the game has no queue.
    virtual void CloseCurrentDialog() = 0;

    // The dialog records quests queue.
    virtual DialogPtr QuestDialog(QuestDialogKind kind, uint32_t sequenceId, const DictPtr& prompt,
                                  const DictPtr& context, std::optional<uint32_t> questId) = 0;
    virtual DialogPtr CharacterDialog(uint32_t sequenceId, const DictPtr& prompt) = 0;
    // The two below take the queue the caller holds (the quest manager's), which need not be the
    // game's own. The records of one sequence of a dialog package of the queue; none when the
    // queue has no package of that did.
    virtual std::optional<DialogList> PackageSequence(const DialogPackageManager& queue,
                                                      uint32_t packageId, uint32_t sequenceId,
                                                      const DictPtr& context, uint32_t questId) = 0;
    // Queues the records as one batch of the sequence on the queue; false when the sequence is
    // already queued.
    virtual bool AddDialogInputBatch(DialogPackageManager& queue, const DialogList& batch,
                                     uint32_t sequenceId) = 0;
    // The trigger a closed quest-complete dialog of the sequence raises, stamped utcTime.
    virtual TriggerPtr QuestCompleteTrigger(uint32_t sequenceId, uint32_t questId,
                                            uint64_t utcTime) = 0;
    // Drops the game's queued and persisted dialog records; nothing while the game has no queue.
    virtual void ClearDialogs() = 0;
};

}  // namespace town
