// The quest manager's dialogs: the postponed-dialog queue and the dialog sequences it turns
// into dialog records on the game's dialog queue.
#include <algorithm>
#include <cmath>

#include "foundation/List.h"
#include "foundation/MVUtils.h"
#include "foundation/TextFormat.h"
#include "gamestate/Game.h"
#include "gui/toolkit/localization/Language.h"
#include "platform/services/Clock.h"
#include "quests/QuestDefinition.h"
#include "quests/QuestManager.h"

namespace town {

namespace {

constexpr uint32_t NO_SEQUENCE = 0xFFFFFFFF;  // the dialog queue's "no sequence"

using Kind = DialogService::QuestDialogKind;

DictPtr TypedPrompt(const char* type) {
    DictPtr prompt = Dictionary::Create();
    prompt->Set("type", type);
    return prompt;
}

// Gives null for an unknown did, which PromptOrRebuilt takes as the sign to rebuild.
DictPtr PromptOf(const QuestDefinition::Prompts& prompts, uint32_t did) {
    auto it = prompts.find(did);
    return it == prompts.end() ? nullptr : it->second;
}

// The generated quest's stored prompt, rebuilt first when it is missing (after a reload).
using Rebuild = std::shared_ptr<DialogInputData> (*)(Game&, uint32_t);
// The rebuild's return value is ignored. The prompts are held by reference, so the second lookup
// sees an entry the rebuild stored, and the result is null if it stored none.
DictPtr PromptOrRebuilt(Game& game, const QuestDefinition::Prompts& prompts, uint32_t did,
                        Rebuild rebuild) {
    if (!PromptOf(prompts, did)) rebuild(game, did);
    return PromptOf(prompts, did);
}

}  // namespace

// Nothing is shown here: the entry waits until ReleaseDuePostponedDialog finds it due, even with a
// delay of zero. The delay is given in seconds and turned into clock ticks, so 1.5 becomes one and
// a half times kTicksPerSecond.
void QuestManager::QueueDialogSequences(uint32_t packageId, uint32_t sequenceId,
                                        std::vector<RewardPtr> rewards, float postpone,
                                        uint32_t questId) {
    const auto delay = static_cast<int64_t>(
        std::llround(static_cast<double>(postpone) * platform::Clock::kTicksPerSecond));
    postponed.push_back(PostponedDialogParams{packageId, sequenceId, std::move(rewards),
                                              platform::Clock::UtcNowTicks() + delay, questId});
}

// Only the front entry is tested and at most one is released per call. An entry due in 3 seconds
// behind one due in 10 therefore waits for the one before it, which keeps dialogs in the order
// they were queued.
void QuestManager::ReleaseDuePostponedDialog(Game& game) {
    if (postponed.empty() || postponed.front().complete > platform::Clock::UtcNowTicks()) return;
    PostponedDialogParams due = std::move(postponed.front());
    // The entry leaves the queue before its dialogs are built, so from here on
    // QuestContainsPostponedDialog no longer counts it for its quest.
    postponed.pop_front();
    AddDialogSequences(game, due.packageId, due.sequenceId, due.rewards, due.questId, true);
}

// Builds one batch of dialog records and hands it to the dialog service. The meaning of packageId
// depends on the sequence: a player level for level-ups, a costume id for unlocked costumes, a
// dialog package by default, and unused for generated quests.
void QuestManager::AddDialogSequences(Game& game, uint32_t packageId, uint32_t sequenceId,
                                      const std::vector<RewardPtr>& rewards, uint32_t questId,
                                      bool bShowDialogs) {
    ListPtr rewardDicts = List::Create();
    // A null reward becomes an empty value instead of being dropped, so the list keeps the length
    // and order of the rewards.
    for (const RewardPtr& reward : rewards)
        rewardDicts->Add(reward ? Value(reward->ToDict()) : Value());
    // Leaves before showDialogs can be set, so a call without a sequence does not trigger the show
    // callback.
    if (sequenceId == NO_DIALOG_SEQUENCE) return;
    DictPtr context = Dictionary::Create();
    context->Set("rewards", rewardDicts);

    DialogService* dialogs = game.services.dialogs.get();
    DialogService::DialogList batch;
    uint32_t batchSequence = sequenceId;
    switch (sequenceId) {
        case QuestDefinition::RANDOM_QUEST_START_DIALOG:
        case QuestDefinition::RANDOM_QUEST_END_DIALOG: {
            const bool start = sequenceId == QuestDefinition::RANDOM_QUEST_START_DIALOG;
            // Generated quests use the last id handed out, not the questId argument, for both the
            // prompt and the dialog.
            const uint32_t did = QuestDefinition::LastRandomQuestId;
            const DictPtr prompt =
                start ? PromptOrRebuilt(game, QuestDefinition::StartInputPrompts, did,
                                        &QuestDefinition::RecreateRandomQuestStartInputData)
                      : PromptOrRebuilt(game, QuestDefinition::CompleteInputPrompts, did,
                                        &QuestDefinition::RecreateRandomQuestCompleteInputData);
            if (prompt && dialogs)
                batch.push_back(dialogs->QuestDialog(start ? Kind::Start : Kind::Complete,
                                                     sequenceId, prompt, context, did));
            break;
        }
        case QuestDefinition::AUTO_QUEST_START_DIALOG:
        case QuestDefinition::AUTO_QUEST_END_DIALOG: {
            const bool start = sequenceId == QuestDefinition::AUTO_QUEST_START_DIALOG;
            const uint32_t did = QuestDefinition::LastAutoQuestId;
            const DictPtr prompt =
                start ? PromptOrRebuilt(game, QuestDefinition::StartInputPrompts, did,
                                        &QuestDefinition::RecreateAutoQuestIntroInputData)
                      : PromptOrRebuilt(game, QuestDefinition::CompleteInputPrompts, did,
                                        &QuestDefinition::RecreateAutoQuestOutroInputData);
            if (!dialogs) break;
            // The generated prompt goes into a character dialog placed ahead of the quest dialog.
            // The quest dialog only needs a typed prompt, so it is added even when no generated
            // prompt could be found or rebuilt.
            if (prompt) batch.push_back(dialogs->CharacterDialog(sequenceId, prompt));
            batch.push_back(dialogs->QuestDialog(
                start ? Kind::Start : Kind::Complete, sequenceId,
                TypedPrompt(start ? "quest_start" : "quest_complete"), context, did));
            break;
        }
        case COSTUME_UNLOCKED_SEQUENCE: {
            // Costume and level-up dialogs do not belong to a package sequence, so their batch is
            // filed without one.
            batchSequence = NO_SEQUENCE;
            const auto costume =
                game.services.costumes
                    ? game.services.costumes->FindCostume(static_cast<int32_t>(packageId))
                    : std::nullopt;
            // A missing costume service ends here too, with the same warning as an unknown id.
            if (!costume) {
                MVUtils::WarningLog("No costume " + std::to_string(packageId) +
                                    " for its unlocked dialog");
                break;
            }
            const std::string message = TextFormat::Format(
                Language::Get("!!RECIPE_UNLOCKED_DIALOG"), Language::Get(costume->name));
            if (dialogs)
                batch.push_back(dialogs->FoundItemDialog(Language::Get("!!RECIPE_UNLOCKED_TITLE"),
                                                         message, costume->portrait,
                                                         std::string("Beat_FoundRecipe")));
            break;
        }
        case LEVEL_UP_SEQUENCE:
            batchSequence = NO_SEQUENCE;
            if (dialogs)
                batch.push_back(dialogs->LevelUpDialog(static_cast<int32_t>(packageId), rewards));
            break;
        default: {
            // An empty optional means that the package manager, the dialog service or the sequence
            // is missing, and is logged. An empty list is not an error: it simply adds nothing.
            std::optional<DialogService::DialogList> records =
                dialogPackageManager && dialogs
                    ? dialogs->PackageSequence(*dialogPackageManager, packageId, sequenceId,
                                               context, questId)
                    : std::nullopt;
            if (!records)
                MVUtils::WarningLog("No dialog package " + std::to_string(packageId) +
                                    " for quest " + std::to_string(questId));
            else
                batch = std::move(*records);
            break;
        }
    }
    // The whole batch goes over in one call. The package manager is required even for dialogs that
    // were not built from a package.
    if (!batch.empty() && dialogPackageManager && dialogs)
        dialogs->AddDialogInputBatch(*dialogPackageManager, batch, batchSequence);
    // The flag is raised even if the batch stayed empty. OnUpdate reads it later in the same frame
    // when the call came from the postponed queue.
    if (bShowDialogs) showDialogs = true;
}

// Returns an empty list rather than a list holding null when the definition has no reward.
std::vector<RewardPtr> QuestManager::SummaryRewards(const QuestDefinition& definition) {
    if (RewardPtr reward = definition.Reward()) return {reward};
    return {};
}

// Level-up and costume entries carry their sequence constant as quest id, so only dialogs queued
// under the quest's own did count.
bool QuestManager::QuestContainsPostponedDialog(uint32_t nQuestDID) const {
    return std::any_of(
        postponed.begin(), postponed.end(),
        [nQuestDID](const PostponedDialogParams& p) { return p.questId == nQuestDID; });
}

QuestManager::DidSet QuestManager::ActiveQuestDidsNotInPostponed() const {
    DidSet dids;
    for (uint32_t did : activatedDids)
        if (!QuestContainsPostponedDialog(did)) dids.Add(did);
    return dids;
}

}  // namespace town
