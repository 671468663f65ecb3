/*
 * Runs a game's dialog queue in memory and keeps a stored copy of its persistent records in the
 * game state. Construction loads the sheet package first, then rebuilds the queue from the stored
 * list. A batch is merged, appended to the queue and then stored; removal takes the head and, once
 * its sequence has ended, routes a trigger. The set of active sequence ids guards against queueing
 * a sequence twice, so it has to change together with the queue.
 */
#include "gui/screens/DialogPackageManager.h"

#include "content/DatabaseManager.h"
#include "foundation/Exception.h"
#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gui/screens/CharacterDialogInputData.h"
#include "gui/screens/PersistedDialogInputData.h"

namespace town {

namespace {

// The stored list "dialogs"; null when the key is absent or holds null.
ListPtr StoredDialogs(const DictPtr& gameState) {
    const Value* stored = gameState ? gameState->Find("dialogs") : nullptr;
    // A key holding null counts as absent, so callers need only one null check before they use the
    // list.
    if (!stored || stored->IsNull()) return nullptr;
    return MVUtils::LoadList(gameState, "dialogs", ListKind::Any);
}

}  // namespace

DialogPackageManager::DialogPackageManager(const DictPtr& gameState)
    : DialogPackageManager(gameState, DatabaseManager::Instance()) {}

DialogPackageManager::DialogPackageManager(const DictPtr& gameState,
                                           const DatabaseManager& database) {
    if (database.HasData()) LoadSheetPackage(database);
    ListPtr dialogs = StoredDialogs(gameState);
    if (!dialogs) return;
    for (const Value& stored : *dialogs) {
        // An element that is no dictionary goes in as null, and a null result is passed over, so
        // one bad entry does not stop the rest from being restored.
        auto record = PersistedDialogInputData::FromPersistenceDict(
            stored.IsDictionary() ? stored.AsDictionary() : nullptr);
        if (!record) continue;
        // The set keeps one entry per sequence: two restored records of sequence 7 leave a single
        // 7.
        activeDialogs.insert(record->SequenceId());
        dialogInputs.push_back(record);
    }
}

const DialogPackage& DialogPackageManager::GetDialogPackage(uint32_t did) const {
    if (const DialogPackage* package = FindDialogPackage(did)) return *package;
    throw KeyNotFoundException("The given key '" + std::to_string(did) +
                               "' was not present in the dictionary.");
}

// The pointer leads into the map. Adding packages under other dids leaves it valid, since std::map
// does not move its elements.
const DialogPackage* DialogPackageManager::FindDialogPackage(uint32_t did) const {
    auto it = dialogPackages.find(did);
    return it == dialogPackages.end() ? nullptr : &it->second;
}

bool DialogPackageManager::AddDialogInputBatch(Game& game, const DialogInputList& inputs,
                                               uint32_t sequenceId) {
    // NO_ID is exempt, so unrelated single dialogs can wait side by side. A real sequence is
    // refused before anything is touched.
    if (sequenceId != DialogInputData::NO_ID && IsSequenceQueued(sequenceId)) {
        MVUtils::ErrorLog("Adding a sequence that is already active!? Is this ok?");
        return false;
    }
    activeDialogs.insert(sequenceId);

    DialogInputList merged;
    ListPtr openPrompts;  // the prompts of the current run of character records
    // Turns the collected prompts into one record and resets the run. A batch of two character
    // records with 2 and 1 prompts, a found item and a character record with 1 prompt becomes
    // three records: 3 prompts, the found item, 1 prompt.
    auto closeRun = [&] {
        if (!openPrompts) return;
        merged.push_back(std::make_shared<CharacterDialogInputData>(sequenceId, openPrompts));
        openPrompts = nullptr;
    };
    for (const auto& input : inputs) {
        if (!input) continue;
        if (auto* character = dynamic_cast<const CharacterDialogInputData*>(input.get())) {
            if (!openPrompts) openPrompts = List::Create();
            // The prompts go into a fresh list, so the lists of the incoming records do not grow.
            for (const Value& prompt : *character->PromptsData()) openPrompts->Add(prompt);
            continue;
        }
        // The run is closed before the other record is pushed; the reverse order would show that
        // record ahead of the chat preceding it.
        closeRun();
        merged.push_back(input);
    }
    // A batch that ends in character records has no later record to close its run.
    closeRun();

    dialogInputs.insert(dialogInputs.end(), merged.begin(), merged.end());
    // The callback borrows merged by reference, so it must run before this method returns.
    game.LockedGameStateChange([&merged](const DictPtr& gameState) {
        ListPtr stored = StoredDialogs(gameState);
        if (!stored) {
            stored = List::Create();
            gameState->Set("dialogs", stored);
        }
        for (const auto& record : merged) {
            // Records of other types stay in memory only and are not there after a restart.
            if (auto* persisted = dynamic_cast<const PersistedDialogInputData*>(record.get()))
                stored->Add(persisted->ToPersistenceDict());
        }
    });
    return true;
}

std::shared_ptr<DialogInputData> DialogPackageManager::PeekCurrentDialogInput() const {
    return dialogInputs.empty() ? nullptr : dialogInputs.front();
}

// With records of sequences 7, 7 and 9 queued, the first call leaves 7 active and raises nothing;
// the second finds 9 at the head, so it unmarks 7 and routes the trigger.
void DialogPackageManager::RemoveCurrentDialogInput(Game& game) {
    if (dialogInputs.empty()) return;
    // This copy keeps the record alive after the erase; its sequence id and trigger are still
    // needed below.
    const std::shared_ptr<DialogInputData> removed = dialogInputs.front();
    dialogInputs.erase(dialogInputs.begin());
    // Only stored records have a stored form to drop; a record shown once (the daily bonus)
    // must not take another's.
    if (dynamic_cast<const PersistedDialogInputData*>(removed.get()))
        game.LockedGameStateChange([](const DictPtr& gameState) {
            ListPtr stored = StoredDialogs(gameState);
            if (stored && stored->Count() > 0) stored->RemoveAt(0);
        });
    // The next record of the same sequence is still to be shown: the sequence is not over.
    if (!dialogInputs.empty() && dialogInputs.front()->SequenceId() == removed->SequenceId())
        return;
    // Un-marked first, so an observer may queue the same sequence again.
    activeDialogs.erase(removed->SequenceId());
    if (game.triggerRouter)
        game.triggerRouter->RouteTrigger(removed->CreateTrigger(MVUtils::EpochTime()), game);
}

void DialogPackageManager::ClearDialogs(Game& game) {
    game.LockedGameStateChange([](const DictPtr& gameState) {
        // The list is emptied in place, so the key stays in the game state.
        if (ListPtr stored = StoredDialogs(gameState)) stored->Clear();
    });
    activeDialogs.clear();
    dialogInputs.clear();
}

}  // namespace town
