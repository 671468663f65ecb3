// The quest manager's completion of a quest: reward, level-ups, dialogs, records, generated-quest
// clean-up, auto-quest pacing and the hand-over of the quest's guidance.
#include "backend/accounts/CirrantTime.h"
#include "content/IResourceProgressCalculator.h"
#include "content/ResourceCalculatorManager.h"
#include "content/ResourceManager.h"
#include "foundation/Exception.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "gamestate/actions/LevelUpAction.h"
#include "gamestate/actions/UpdateVariableAction.h"
#include "quests/GeneratedQuestActions.h"
#include "quests/Quest.h"
#include "quests/QuestAction.h"
#include "quests/QuestAnalytics.h"
#include "quests/QuestDefinition.h"
#include "quests/QuestManager.h"
#include "services/analytics/AnalyticsWrapper.h"
#include "world/simulation/Simulation.h"

namespace town {

// Both bounds belong to the range, so the last random-quest id still gets its clean-up record in
// CompleteQuest.
bool QuestManager::IsRandomQuestDid(uint32_t did) {
    return did >= QuestDefinition::RANDOM_QUEST_ID_START &&
           did <= QuestDefinition::RANDOM_QUEST_ID_END;
}

bool QuestManager::IsAutoQuestDid(uint32_t did) {
    return did >= QuestDefinition::AUTO_QUEST_ID_START && did <= QuestDefinition::AUTO_QUEST_ID_END;
}

// Moves the quest from active to completed first, then draws the reward, then gives levels,
// reward, dialogs, records and guidance in that order. A quest without a definition still
// completes, with no reward, analytics or end dialog of its own.
void QuestManager::CompleteQuest(Quest& quest, Game& game) {
    const uint32_t did = quest.Did();
    const DefinitionPtr definition = GetQuestDefinition(did);
    // The reward is drawn in the world; without one the quest must stay as it was, not be left
    // completed with no reward and no record.
    const bool rewarded = definition && definition->GetRewardDefinition();
    // This has to come before any state changes: a throw here leaves the quest, both did sets and
    // the quest-line progress untouched. It also guarantees the simulation that GenerateReward
    // dereferences below.
    if (rewarded && !game.simulation)
        throw InvalidOperationException(
            "Quest " + std::to_string(did) +
            " cannot be completed without a world to draw its reward in");
    const uint64_t now = MVUtils::EpochTime();
    quest.Complete(now);
    activatedDids.Remove(did);
    completedDids.Add(did);
    UpdateQuestLineProgress(quest);
    const RewardPtr reward = rewarded ? definition->GenerateReward(*game.simulation) : nullptr;
    if (definition) {
        // The facts are gathered after the did sets and the quest-line progress were updated, so
        // whatever they read from this manager already counts this completion.
        const auto facts = QuestAnalytics::Facts(*this, *definition);
        if (IsAutoQuestDid(did))
            AnalyticsWrapper::LogAutoQuestCompleted(
                game, facts, QuestAnalytics::AutoQuestItems(*definition), reward);
        else
            AnalyticsWrapper::LogQuestCompleted(game, facts, reward);
    }
    // The same delay serves the end, level-up and costume dialogs. They are queued in that order
    // and the queue releases from its front, so they also appear in that order.
    const float postpone = definition ? definition->End().Postpone : 0.0f;
    if (definition && definition->End().DialogSequenceId)
        QueueDialogSequences(definition->DialogPackageDid(), *definition->End().DialogSequenceId,
                             SummaryRewards(*definition), postpone, did);
    DictPtr labels = reward ? reward->BuildingLabels() : nullptr;

    // The levels the reward's resources reach are given before the reward itself.
    std::vector<RewardPtr> levelRewards;
    if (reward && reward->ResourceAmounts() && game.resourceCalculatorManager && game.simulation &&
        game.resourceManager) {
        // Only resources with a calculator can bring levels. The calculator gets the current
        // holdings plus the amount still to come, so applying the reward before this loop would
        // count that amount twice.
        for (const auto& [resourceId, amount] : *reward->ResourceAmounts()) {
            auto calculator = game.resourceCalculatorManager->GetResourceCalculator(resourceId);
            if (!calculator) continue;
            std::vector<RewardPtr> levels;
            calculator->GetRewardsForIncreasingResource(
                *game.simulation, game.resourceManager->Resources(), amount, levels);
            for (const RewardPtr& level : levels) {
                // A level may come without a reward. The level resource still goes up by one and a
                // level-up record is still made, carrying a null reward.
                if (level) game.ApplyReward(level, now, false);
                game.resourceManager->Add(ResourceManager::LEVEL, 1, game);
                // The level is read after the Add above, so each record carries the level just
                // reached.
                game.ModifyGameState(std::make_shared<LevelUpAction>(
                    game.resourceManager->PlayerLevelAmount(), level, MVUtils::EpochTime()));
            }
            levelRewards.insert(levelRewards.end(), levels.begin(), levels.end());
        }
    }
    if (reward) game.ApplyReward(reward, now, false);
    // One dialog covers all levels gained: two levels from level 4 give a single dialog for level
    // 6 with both rewards. The package slot carries the player level, and the quest slot carries
    // the sequence constant instead of this quest's did.
    if (!levelRewards.empty() && game.resourceManager)
        QueueDialogSequences(static_cast<uint32_t>(game.resourceManager->PlayerLevelAmount()),
                             LEVEL_UP_SEQUENCE, levelRewards, postpone, LEVEL_UP_SEQUENCE);

    EnqueueDeferredAction(game, std::make_shared<QuestCompleteAction>(quest, reward, labels));
    if (IsRandomQuestDid(did))
        game.ModifyGameState(std::make_shared<RandomQuestCleanupAction>(quest));
    if (IsAutoQuestDid(did)) {
        game.ModifyGameState(std::make_shared<AutoQuestCleanupAction>(quest));
        AutoQuestCompletionBookkeeping(game);
    }

    // Old guidance is removed before the follow-up is requested, because both use the same tracker
    // tag. In the opposite order the new session action would be wiped at once.
    if (game.services.guidance) game.services.guidance->ObliterateTagged(quest.TrackerTag());
    if (definition && definition->PostSessionActions() && game.services.guidance)
        game.services.guidance->Request(
            Quest::InstantiateSessionAction(definition->PostSessionActions()), quest.TrackerTag());

    // The costume id travels in the package slot, and AddDialogSequences looks the costume up by
    // it when the dialog falls due. Each costume gets its own entry.
    if (reward && reward->CostumeUnlocks())
        for (int32_t costume : *reward->CostumeUnlocks())
            QueueDialogSequences(static_cast<uint32_t>(costume), COSTUME_UNLOCKED_SEQUENCE, {},
                                 postpone, COSTUME_UNLOCKED_SEQUENCE);
}

// Stamps the completion time that OnUpdate measures the gap to the next auto quest from, and
// mirrors each changed pacing value into a variable record.
void QuestManager::AutoQuestCompletionBookkeeping(Game& game) {
    using Time = UpdateVariableAction<std::optional<uint64_t>>;
    const auto serverNow = static_cast<uint64_t>(CirrantTime::AdjustedServerTime());
    m_uQuestCompletionTimestamp = serverNow;
    game.ModifyGameState(
        std::make_shared<Time>("auto_quest_completion_time", m_uQuestCompletionTimestamp));
    // A count of 1 marks the first completion of the window, so the window is restarted from this
    // moment. The test must run before the increment at the end.
    if (m_autoQuestCount == 1) {
        m_uAutoQuestStartTime = serverNow;
        game.ModifyGameState(
            std::make_shared<Time>("first_auto_quest_completion_timestamp", m_uAutoQuestStartTime));
    }
    // The record holds the count before the increment: a first completion records 1 and leaves 2
    // in memory.
    game.ModifyGameState(std::make_shared<UpdateVariableAction<int32_t>>(
        "current_auto_quest_completion_count", m_autoQuestCount));
    ++m_autoQuestCount;
}

void QuestManager::UpdateQuestLineProgress(const Quest& quest) {
    const DefinitionPtr definition = GetQuestDefinition(quest.Did());
    if (!definition) return;
    const auto& line = definition->QuestLine();
    if (!line || !line->HasProgress()) return;
    // A line seen for the first time starts at zero and becomes 1 on the next statement. For a
    // known line try_emplace changes nothing, so its earlier count is kept. Only the first number
    // of the pair, the completed quests, is raised here.
    auto [entry, added] = questLineProgress.try_emplace(line->Name(), 0.0f, 0.0f);
    entry.value().first += 1.0f;
}

// Completed quests divided by the line's total, so 3 of 4 gives 0.75. The result is empty when the
// quest has no line or the line has no entry yet.
std::optional<float> QuestManager::GetQuestLineProgress(const QuestDefinition& questDef) const {
    const auto& line = questDef.QuestLine();
    if (!line) return std::nullopt;
    auto found = questLineProgress.find(line->Name());
    if (found == questLineProgress.end()) return std::nullopt;
    return found->second.first / found->second.second;
}

// The share as it stood one completion earlier: with 3 of 4 done it gives 0.5 where
// GetQuestLineProgress gives 0.75.
std::optional<float> QuestManager::GetQuestLineLastProgress(const QuestDefinition& questDef) const {
    const auto& line = questDef.QuestLine();
    if (!line) return std::nullopt;
    auto found = questLineProgress.find(line->Name());
    if (found == questLineProgress.end()) return std::nullopt;
    return (found->second.first - 1.0f) / found->second.second;
}

}  // namespace town
