// The quest manager's per-frame step (postponed dialogs, generated-quest pacing, forced
// completions, the auto-quest window), the store-tab query and the debug completion of all.
#include "backend/accounts/CirrantTime.h"
#include "content/ResourceManager.h"
#include "foundation/MVUtils.h"
#include "gamestate/Game.h"
#include "quests/ConditionState.h"
#include "quests/Quest.h"
#include "quests/QuestAction.h"
#include "quests/QuestDefinition.h"
#include "quests/QuestManager.h"
#include "services/sync/DebugOperation.h"
#include "services/sync/KXSettings.h"

namespace town {

namespace {

// Without an unlock service every feature counts as locked, so no generated quests are made.
bool FeatureAvailable(Game& game, const std::string& feature) {
    return game.services.unlocks && game.services.unlocks->CheckFeature(feature);
}

}  // namespace

void QuestManager::OnUpdate(Game& game) {
    // Runs first so that a dialog released now raises showDialogs in time for the check further
    // down in this frame.
    ReleaseDuePostponedDialog(game);
    if (isActive) {
        // A new random quest is made only once the last one is no longer active, which keeps one
        // running at a time.
        if (KXSettings::EnableRandomQuests() && FeatureAvailable(game, "allow_random_quests") &&
            !IsQuestActivated(QuestDefinition::LastRandomQuestId))
            CreateAndTriggerRandomQuest(game);
        if (KXSettings::EnableAutoQuests() && FeatureAvailable(game, "allow_auto_quests") &&
            !IsQuestActivated(QuestDefinition::LastAutoQuestId)) {
            // Creating and completing each raise the count. In an open window starting at 0, the
            // first quest takes it to 1 and then 2, the second to 3 and then 4, and no more are
            // made until the window resets it.
            bool make = m_autoQuestCount <= 2;
            if (make && m_uQuestCompletionTimestamp) {
                // Unsigned, as the pacing fields are: a completion stamped after "now" (a clock
                // set back) reads as long ago.
                const auto serverNow = static_cast<uint64_t>(CirrantTime::AdjustedServerTime());
                // The gap must be exceeded, not just reached. Without a completion stamp there is
                // no wait at all.
                make = serverNow - *m_uQuestCompletionTimestamp > m_uQuestTimeGap;
            }
            if (make) {
                ++m_autoQuestCount;
                CreateAndTriggerAutoQuest(game);
            }
        }
    }
    // The request is cleared even when no callback is set, so it does not linger until one is
    // attached.
    if (showDialogs) {
        if (onShowDialogCallback) onShowDialogCallback();
        showDialogs = false;
    }
    if (game.resourceManager && game.resourceManager->PlayerLevelAmount() > 1 &&
        IsQuestActivated(FORCED_AFTER_FIRST_LEVEL_QUEST))
        ForceCompleteQuest(game, FORCED_AFTER_FIRST_LEVEL_QUEST);
    if (IsQuestActivated(FORCED_QUEST)) ForceCompleteQuest(game, FORCED_QUEST);

    m_uCurrentTime = static_cast<uint64_t>(CirrantTime::AdjustedServerTime());
    // No start time means a fresh window: it opens now with a count of zero.
    if (!m_uAutoQuestStartTime) {
        m_uAutoQuestStartTime = m_uCurrentTime;
        m_autoQuestCount = 0;
    }
    // A window starting at 1000 with a length of 500 ends once the time reaches 1501. Clearing the
    // start lets the next frame open a new one, while the last completion stamp stays, so the gap
    // still applies across windows.
    if (*m_uAutoQuestStartTime + m_uTimeTillResetQuest < m_uCurrentTime) {
        m_autoQuestCount = 0;
        m_uAutoQuestStartTime.reset();
    }
}

// Only moves the did to the completed set and removes its guidance; there is no reward, dialog or
// record. As the did is no longer active, the checks in OnUpdate do not fire again for it.
void QuestManager::ForceCompleteQuest(Game& game, uint32_t did) {
    activatedDids.Remove(did);
    completedDids.Add(did);
    if (game.services.guidance) game.services.guidance->ObliterateTagged(Quest::TrackerTagOf(did));
}

// The first active quest with a non-empty tab decides, in the order of activatedDids.
std::optional<std::string> QuestManager::GetStoreTabValue() const {
    for (uint32_t did : activatedDids) {
        const DefinitionPtr definition = GetQuestDefinition(did);
        if (definition && definition->StoreTab() && !definition->StoreTab()->empty())
            return definition->StoreTab();
    }
    return std::nullopt;
}

void QuestManager::DebugCompleteAllQuests(Game& game) {
    if (DebugOperation::RefusedInProduction()) return;
    // The dids are copied first because activating and completing quests can change questList
    // during the loop. Each quest is looked up again for the same reason.
    std::vector<uint32_t> dids;
    dids.reserve(questList.size());
    for (const auto& [did, quest] : questList) dids.push_back(did);
    for (uint32_t did : dids) {
        if (completedDids.Contains(did)) continue;
        Quest* quest = GetQuest(did);
        if (!quest) continue;
        // A quest that never started is taken through start progress, activation and a start
        // record first, so its completion follows a start as in normal play.
        if (!IsQuestActivated(did)) {
            std::vector<uint32_t> met;
            if (quest->StartConditions()) met = quest->StartConditions()->Dehydrate().MetIds();
            ProgressTowardsStartConditions(*quest, game, met);
            ActivateQuest(*quest, game);
            game.Record(std::make_shared<QuestStartAction>(*quest));
        }
        CompleteQuest(*quest, game);
    }
    // The completions above queued their own dialogs. Both the service's dialogs and the postponed
    // entries are dropped, so none of them appear afterwards.
    if (game.services.dialogs) game.services.dialogs->ClearDialogs();
    postponed.clear();
}

}  // namespace town
