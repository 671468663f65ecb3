// The queue of dialogs of one game, persisted in the game state's "dialogs".
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "foundation/Dictionary.h"
#include "gui/screens/DialogInputData.h"
#include "gui/screens/DialogPackage.h"

namespace town {

class DatabaseManager;
class Game;

// The dialog packages, the restored records, adding batches, the head and its removal, and
// clearing. Every change of the queue is mirrored into "dialogs" and saved at once.
class DialogPackageManager {
  public:
    using DialogInputList = std::vector<std::shared_ptr<DialogInputData>>;
    static constexpr const char* SHEET = "Dialogs";

    // Loads package 1 from the game's database's "Dialogs" sheet (nothing without a loaded
    // database), then restores the persisted dialog records of "dialogs" (none when absent or
    // null). A stored object that restores to no record is skipped and stays in "dialogs".
    explicit DialogPackageManager(const DictPtr& gameState);
    DialogPackageManager(const DictPtr& gameState, const DatabaseManager& database);

    // The package of the did; a did never loaded is a KeyNotFoundException.
    const DialogPackage& GetDialogPackage(uint32_t did) const;
    // Null for a did never loaded.
    const DialogPackage* FindDialogPackage(uint32_t did) const;

    // Queues the batch under the sequence: each run of consecutive character records becomes
    // one new character record of that sequence with all their prompts, and the stored forms
    // are appended to "dialogs" through Game.LockedGameStateChange. False, with the error
    // "Adding a sequence that is already active!? Is this ok?", when the sequence (other than
    // NO_ID) is already queued; nothing changes then. Null entries of the batch are left out.
    bool AddDialogInputBatch(Game& game, const DialogInputList& inputs, uint32_t sequenceId);

    // The record the dialog mode shows next; null when the queue is empty.
    std::shared_ptr<DialogInputData> PeekCurrentDialogInput() const;
    // Drops the head record and, through Game.LockedGameStateChange, the first stored object of
    // "dialogs" (a game state without the list stays as it is). When the queue is then empty or
    // its new head belongs to another sequence, the removed record ended its sequence: its
    // trigger goes through the game's trigger router and the sequence is no longer queued.
    // Nothing on an empty queue.
    void RemoveCurrentDialogInput(Game& game);

    // Drops every queued record and queued sequence, and empties the stored "dialogs" through
    // Game.LockedGameStateChange when the game state has that list (an absent key stays absent).
    // No trigger is raised.
    void ClearDialogs(Game& game);

    size_t GetNumQueuedDialogInputs() const { return dialogInputs.size(); }
    const DialogInputList& DialogInputs() const { return dialogInputs; }
    bool IsSequenceQueued(uint32_t sequenceId) const { return activeDialogs.count(sequenceId) > 0; }

  private:
    // A missing sheet, no rows or a missing column is logged (a missing column reads as
    // nothing); each row is a prompt of the sequence named by its "did", in "id" order.
    void LoadSheetPackage(const DatabaseManager& database);

    std::map<uint32_t, DialogPackage> dialogPackages;
    // Index 0 is the current record.
    DialogInputList dialogInputs;
    // Sequence ids with records in the queue (NO_ID included).
    std::set<uint32_t> activeDialogs;
};

}  // namespace town
