// The dialog service answered by the screens' dialog records and the game's dialog queue.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gui/screens/DialogService.h"

namespace town {

// A forward declaration is enough because the class holds only a reference; code that uses the
// members of Game needs its full header.
class Game;

// Has no queue or dialog state of its own: records belong to whoever holds their shared pointers,
// and the queue belongs to the game's manager.
class GameDialogs : public DialogService {
  public:
    // Stores the reference without touching the game, so the dialog manager may still be unset at
    // this point.
    explicit GameDialogs(Game& game) : game_(game) {}

    DialogPtr DailyBonusDialog() override;
    DialogPtr FoundItemDialog(const std::string& title, const std::string& message,
                              const std::optional<std::string>& icon,
                              const std::optional<std::string>& soundBeat) override;
    DialogPtr FoundMovieDialog(const std::string& title, const std::string& message,
                               const std::string& icon, const std::string& movie,
                               const std::string& soundBeat) override;
    DialogPtr LevelUpDialog(int32_t newLevel,
                            const std::vector<std::shared_ptr<Reward>>& rewards) override;
    void Queue(DialogPtr dialog) override;
    bool DailyBonusQueued() override;
    size_t NumQueued() override;
    // Gives the type and sequence id of the head, not the record itself.
    std::optional<QueuedDialog> CurrentDialog() override;
    void CloseCurrentDialog() override;
    DialogPtr QuestDialog(QuestDialogKind kind, uint32_t sequenceId, const DictPtr& prompt,
                          const DictPtr& context, std::optional<uint32_t> questId) override;
    DialogPtr CharacterDialog(uint32_t sequenceId, const DictPtr& prompt) override;
    std::optional<DialogList> PackageSequence(const DialogPackageManager& queue, uint32_t packageId,
                                              uint32_t sequenceId, const DictPtr& context,
                                              uint32_t questId) override;
    bool AddDialogInputBatch(DialogPackageManager& queue, const DialogList& batch,
                             uint32_t sequenceId) override;
    TriggerPtr QuestCompleteTrigger(uint32_t sequenceId, uint32_t questId,
                                    uint64_t utcTime) override;
    void ClearDialogs() override;

  private:
    // Not owned, so the game must outlive this service. Holding the game and not its manager lets
    // a manager that is set, replaced or cleared later be seen by the next call.
    Game& game_;
};

}  // namespace town
