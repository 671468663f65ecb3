/*
 * Builds dialog records for the screens and passes queue requests on to the dialog package manager
 * held by the game. The methods that make a record only return it; it joins a queue once the
 * caller hands it to Queue or AddDialogInputBatch. Most queue calls look the manager up through
 * game_ each time, and without one they do nothing or report an empty queue. PackageSequence and
 * AddDialogInputBatch work on the manager given by the caller instead.
 */
#include "gui/screens/GameDialogs.h"

#include <algorithm>
#include <utility>

#include "gamestate/Game.h"
#include "gui/screens/CharacterDialogInputData.h"
#include "gui/screens/DailyBonusDialogInputData.h"
#include "gui/screens/DialogPackage.h"
#include "gui/screens/DialogPackageManager.h"
#include "gui/screens/FoundItemDialogInputData.h"
#include "gui/screens/FoundMovieDialogInputData.h"
#include "gui/screens/LevelUpDialogInputData.h"
#include "gui/screens/QuestDialogInputData.h"

namespace town {

DialogService::DialogPtr GameDialogs::DailyBonusDialog() {
    return std::make_shared<DailyBonusDialogInputData>();
}

// The icon and sound beat may be left unset and reach the record that way.
DialogService::DialogPtr GameDialogs::FoundItemDialog(const std::string& title,
                                                      const std::string& message,
                                                      const std::optional<std::string>& icon,
                                                      const std::optional<std::string>& soundBeat) {
    return std::make_shared<FoundItemDialogInputData>(title, message, icon, soundBeat);
}

// Every text is required here, unlike in FoundItemDialog. Each becomes a set optional in the
// record, so an empty sound beat arrives as an empty string and not as nullopt. The constructor
// without a sequence id is the one chosen.
DialogService::DialogPtr GameDialogs::FoundMovieDialog(const std::string& title,
                                                       const std::string& message,
                                                       const std::string& icon,
                                                       const std::string& movie,
                                                       const std::string& soundBeat) {
    return std::make_shared<FoundMovieDialogInputData>(title, message, icon, movie, soundBeat);
}

DialogService::DialogPtr GameDialogs::LevelUpDialog(
    int32_t newLevel, const std::vector<std::shared_ptr<Reward>>& rewards) {
    return std::make_shared<LevelUpDialogInputData>(newLevel, rewards);
}

// Wraps the dialog in a batch of one that belongs to no sequence, hence NO_ID. With no manager the
// dialog is dropped and the caller is not told.
void GameDialogs::Queue(DialogPtr dialog) {
    if (!game_.dialogPackageManager) return;
    game_.dialogPackageManager->AddDialogInputBatch(
        game_, DialogPackageManager::DialogInputList{std::move(dialog)}, DialogInputData::NO_ID);
}

// Looks through the whole list the manager returns, not just its head, and compares record types.
// Null entries are passed over, and a missing manager counts as not queued.
bool GameDialogs::DailyBonusQueued() {
    if (!game_.dialogPackageManager) return false;
    const DialogPackageManager::DialogInputList& queued =
        game_.dialogPackageManager->DialogInputs();
    return std::any_of(queued.begin(), queued.end(), [](const auto& input) {
        return input && input->Type() == DailyBonusDialogInputData::DIALOG_TYPE;
    });
}

size_t GameDialogs::NumQueued() {
    return game_.dialogPackageManager ? game_.dialogPackageManager->GetNumQueuedDialogInputs() : 0;
}

// Peeks at the head and leaves it queued; CloseCurrentDialog is what removes it. A missing manager
// and an empty head both end as nullopt, so callers cannot tell them apart.
std::optional<DialogService::QueuedDialog> GameDialogs::CurrentDialog() {
    const DialogPtr head =
        game_.dialogPackageManager ? game_.dialogPackageManager->PeekCurrentDialogInput() : nullptr;
    if (!head) return std::nullopt;
    return QueuedDialog{head->Type(), head->SequenceId()};
}

void GameDialogs::CloseCurrentDialog() {
    if (game_.dialogPackageManager) game_.dialogPackageManager->RemoveCurrentDialogInput(game_);
}

DialogService::DialogPtr GameDialogs::QuestDialog(QuestDialogKind kind, uint32_t sequenceId,
                                                  const DictPtr& prompt, const DictPtr& context,
                                                  std::optional<uint32_t> questId) {
    // Only Start is tested, so a new kind added to the enum would get a completion record until it
    // has its own branch here.
    if (kind == QuestDialogKind::Start)
        return std::make_shared<QuestStartDialogInputData>(sequenceId, prompt, context, questId);
    return std::make_shared<QuestCompleteDialogInputData>(sequenceId, prompt, context, questId);
}

DialogService::DialogPtr GameDialogs::CharacterDialog(uint32_t sequenceId, const DictPtr& prompt) {
    return std::make_shared<CharacterDialogInputData>(sequenceId, prompt);
}

std::optional<DialogService::DialogList> GameDialogs::PackageSequence(
    const DialogPackageManager& queue, uint32_t packageId, uint32_t sequenceId,
    const DictPtr& context, uint32_t questId) {
    const DialogPackage* package = queue.FindDialogPackage(packageId);
    // An unknown package id gives nullopt, which keeps it apart from a package that was found and
    // asked for its sequence.
    if (!package) return std::nullopt;
    return package->GetDialogInputsInSequence(sequenceId, context, questId);
}

// The batch goes into the queue passed in, which need not be the one game_ holds; game_ is still
// handed over as the game to work with.
bool GameDialogs::AddDialogInputBatch(DialogPackageManager& queue, const DialogList& batch,
                                      uint32_t sequenceId) {
    return queue.AddDialogInputBatch(game_, batch, sequenceId);
}

TriggerPtr GameDialogs::QuestCompleteTrigger(uint32_t sequenceId, uint32_t questId,
                                             uint64_t utcTime) {
    // A temporary completion record is built just to make its trigger, so prompt and context are
    // null. The record is gone when this statement ends and is never queued.
    return QuestCompleteDialogInputData(sequenceId, nullptr, nullptr, questId)
        .CreateTrigger(utcTime);
}

void GameDialogs::ClearDialogs() {
    if (game_.dialogPackageManager) game_.dialogPackageManager->ClearDialogs(game_);
}

}  // namespace town
