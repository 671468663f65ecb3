// The quest engine of one game: definitions, run-time records, trigger passes and quest lines.
#pragma once

#include <tsl/ordered_map.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "content/Reward.h"
#include "foundation/OrderedSet.h"
#include "presentation/BillboardDelegate.h"
#include "quests/ConditionResult.h"
#include "world/simulation/ITriggerObserver.h"

namespace town {

class DialogPackageManager;
class MicroEvent;
class PersistedTriggerableAction;
class Quest;
class QuestDefinition;
class QuestTemplate;

// The first observer of every routed trigger. Each pass advances the start conditions of
// quests not yet started and the end conditions of activated ones; the quest records made
// meanwhile are performed at once and their triggers routed at the end of the pass, so that one
// trigger can complete a chain of quests.
class QuestManager : public ITriggerObserver {
  public:
    using DefinitionPtr = std::shared_ptr<const QuestDefinition>;
    using TemplatePtr = std::shared_ptr<const QuestTemplate>;
    // Tables keep first-insertion order; a replaced entry keeps its place.
    using QuestTable = tsl::ordered_map<uint32_t, std::unique_ptr<Quest>>;
    using DefinitionTable = tsl::ordered_map<uint32_t, DefinitionPtr>;
    using TemplateTable = tsl::ordered_map<uint32_t, TemplatePtr>;
    using DidSet = OrderedSet<uint32_t>;

    // Reads the quest files of the content manifest (LoadAndInitializeQuestPrototypes).
    QuestManager();
    ~QuestManager() override;
    QuestManager(const QuestManager&) = delete;
    QuestManager& operator=(const QuestManager&) = delete;

    // Every file of GetFilesToLoad in order: "quest" objects become definitions, "quest_template"
    // objects templates; other or missing types are logged and skipped. A file that is not a
    // JSON list of objects raises, naming the file (and the quest did for a bad quest).
    void LoadAndInitializeQuestPrototypes();
    // The manifest's "Quests" files.
    std::vector<std::string> GetFilesToLoad() const;
    static std::string GetFilePathFromString(const std::string& path) { return path; }

    // Registers the definition with a fresh record (replacing both for a did seen before) and
    // counts it towards its quest line. Random-quest dids with random quests off, or auto-quest
    // dids with auto quests off, are refused: none, nothing stored.
    Quest* AddQuestDefinition(const DefinitionPtr& questDef);
    // Stores the template under its did, replacing an earlier one.
    void AddRandomQuestTemplate(TemplatePtr questTemplate);
    // A template drawn uniformly from the table; none (and the error logged) without any.
    TemplatePtr GetRandomQuestTemplate() const;
    // A fresh record for the did (no progress, times or reminder), replacing any earlier one.
    Quest* CreateNewQuestInfo(uint32_t did);

    Quest* GetQuest(uint32_t did) const;
    // The definition with the did; null for an unknown did.
    DefinitionPtr GetQuestDefinition(uint32_t did) const;

    // A saved quest at load: stored (replacing the fresh record) and entered into the sets. A
    // quest of an inactive micro event is dropped; one without a definition only counts as
    // completed (when it has a completion time).
    void RegisterQuest(Game& game, std::unique_ptr<Quest> quest);
    // A record already in the table (a replayed quest record): the sets follow its times.
    void RegisterQuest(Game& game, Quest& quest);

    // Nothing until the manager is active. The trigger may be none: then the states are only
    // examined.
    void ProcessTrigger(const TriggerPtr& trigger, Game& game) override;
    // The end chunks' results as one: FAIL when any failed, PASS when all passed (also for no
    // chunks), otherwise the result of the last chunk that did not pass.
    static ConditionResult CombineEndResults(const std::vector<ConditionResult>& results);
    // Record the met ids of the start or the end side as a "qp" (deferred).
    void ProgressTowardsStartConditions(Quest& quest, Game& game,
                                        const std::vector<uint32_t>& conditionIds);
    void ProgressTowardsEndConditions(Quest& quest, Game& game,
                                      const std::vector<uint32_t>& conditionIds);
    // Performs and records the record now; its trigger, then the null trigger, are routed at
    // the end of the current (or next) pass.
    void EnqueueDeferredAction(Game& game,
                               const std::shared_ptr<PersistedTriggerableAction>& action);
    void FailQuest(Quest& quest);
    // Out of the activated set; a completed did moves to the deactivated-completed set.
    void DeactivateQuest(Game& game, uint32_t did);

    // Once: builds every record's condition states from its progress, resumes the running quests
    // (their guidance requested again, their start dialog's trigger routed), starts those whose
    // start conditions pass, turns trigger processing on, routes the completed quests' triggers,
    // records what the completed and running quests unlock that is not in place yet ("uf", "ub",
    // costumes), retires a stale auto quest, and routes the null and a "reevaluate" trigger.
    void Activate(Game& game);
    // Starts a quest: start time, the activated set, its unlocks, start dialog, guidance and a
    // "reevaluate". The caller records the "qs".
    void ActivateQuest(Quest& quest, Game& game);
    // The definition's names not yet available, each unlocked; "unrestrict_clicks" also lifts the
    // tutorial lock, and the expansion features refresh the for-sale signs.
    std::vector<std::string> HandleFeatureUnlocks(Game& game, const QuestDefinition& questDef);
    // The definition's buildings and costumes not yet unlocked, each unlocked now.
    std::vector<int32_t> HandleBuildingUnlocks(Game& game, const QuestDefinition& questDef);
    std::vector<int32_t> HandleCostumeUnlocks(Game& game, const QuestDefinition& questDef);
    // Brings the missing residents of each named building into the town and the saved game. A
    // building not in the town is logged and skipped.
    void HandleResidentUnlocks(Game& game, const QuestDefinition& questDef);
    // Finishes a quest: completion time, the completed set, its quest line, the level-ups its
    // reward reaches (each given and recorded "lu") before the reward, its end, level-up and
    // costume dialogs, the deferred "qc", the generated-quest clean-up with the auto-quest
    // pacing, and its guidance handed over to its post-completion guidance. A rewarded quest in
    // a game without a world is an InvalidOperationException that changes nothing.
    void CompleteQuest(Quest& quest, Game& game);
    // Adds 1 to the completed count of the quest's line when the line counts progress.
    void UpdateQuestLineProgress(const Quest& quest);
    // Completed / total of the definition's line; none without a line or an entry.
    std::optional<float> GetQuestLineProgress(const QuestDefinition& questDef) const;
    // (completed - 1) / total: the share before the last completion.
    std::optional<float> GetQuestLineLastProgress(const QuestDefinition& questDef) const;
    // The per-frame step: postponed dialogs; while active, a random and an auto quest when
    // their pacing allows; the show-dialogs callback; the forced completions of 40000 (above
    // level 1) and 2720; the auto-quest window of m_uTimeTillResetQuest seconds.
    void OnUpdate(Game& game);
    // The store tab of the first activated quest that names one; none without.
    std::optional<std::string> GetStoreTabValue() const;
    // Starts and completes every quest not completed, then clears the persisted dialogs and
    // the postponed queue. Refused with a warning in production.
    void DebugCompleteAllQuests(Game& game);
    // Makes, records ("rq" / "aq"), activates and starts ("qs") the next generated quest,
    // advancing the last id first (400000 to 500000, 500001 to 600000, each wrapping). Nothing
    // more when no definition can be made; the id stays advanced.
    void CreateAndTriggerRandomQuest(Game& game);
    void CreateAndTriggerAutoQuest(Game& pGame);
    // A closed-type micro event closed or opened again: its unfinished quests follow it.
    void HandleMicroEventClosedStatusChange(Game& game, MicroEvent* microEvent);

    // --- Quest dialogs (QuestManagerDialogs.cpp) ---------------------------------------------
    // Dialog sequence ids with a fixed meaning besides the random and auto quests' 10000-10003.
    static constexpr uint32_t NO_DIALOG_SEQUENCE = 0;
    static constexpr uint32_t COSTUME_UNLOCKED_SEQUENCE = 999999995;
    static constexpr uint32_t LEVEL_UP_SEQUENCE = 999999999;
    // A quest dialog waiting for its time. Due times are UTC instants, so a change of the
    // local clock (daylight saving) neither holds an entry back nor lets it out early.
    struct PostponedDialogParams {
        uint32_t packageId;
        uint32_t sequenceId;
        std::vector<RewardPtr> rewards;
        int64_t complete;  // UTC ticks at which the entry is due
        uint32_t questId;  // 999999995 costume, 999999999 level-up, 0 micro-event closing
    };
    // Appends an entry due postpone seconds from now.
    void QueueDialogSequences(uint32_t packageId, uint32_t sequenceId,
                              std::vector<RewardPtr> rewards, float postpone, uint32_t questId);
    // The postponed step of the per-frame work: the head entry, when it is due, leaves the
    // queue and its dialogs are added and marked to be shown. At most one entry a frame.
    void ReleaseDuePostponedDialog(Game& game);
    // Turns a sequence into dialog records on the dialog queue (see the sequence ids above;
    // any other id is a sequence of the dialog package packageId). An unknown package or
    // costume is logged and queues nothing. bShowDialogs marks the dialogs to be shown, also
    // when nothing was queued.
    void AddDialogSequences(Game& game, uint32_t packageId, uint32_t sequenceId,
                            const std::vector<RewardPtr>& rewards, uint32_t questId,
                            bool bShowDialogs);
    bool QuestContainsPostponedDialog(uint32_t nQuestDID) const;
    // The rewards a quest's dialogs show: its definition's summary reward, none without one.
    static std::vector<RewardPtr> SummaryRewards(const QuestDefinition& definition);
    // The activated dids, in activation order, that have no queued entry.
    DidSet ActiveQuestDidsNotInPostponed() const;
    const std::deque<PostponedDialogParams>& Postponed() const { return postponed; }

    // --- Queries ---------------------------------------------------------------------------
    bool IsQuestActivated(uint32_t did) const { return activatedDids.Contains(did); }
    bool IsQuestActive(uint32_t did) const { return activatedDids.Contains(did); }
    // In the completed or the deactivated-completed set.
    bool IsQuestCompleted(uint32_t did) const;
    const DidSet& ActiveQuestDids() const { return activatedDids; }
    const DidSet& CompletedQuestDids() const { return completedDids; }
    const DidSet& DeactivatedCompletedQuestDids() const { return deactivatedCompletedDids; }
    int32_t GetNumberOfActiveQuests() const { return activatedDids.Count(); }
    const DefinitionTable& QuestDefinitionList() const { return questDefinitionList; }
    const QuestTable& QuestList() const { return questList; }
    const TemplateTable& RandomQuestTemplateList() const { return randomQuestTemplateList; }
    bool IsActive() const { return isActive; }
    // The "task_id" of every task-complete end chunk of the activated quests, in order.
    std::vector<int32_t> GetTasksCompleting() const;
    // Completed and total of each line that counts progress.
    const tsl::ordered_map<std::string, std::pair<float, float>>& QuestLineProgress() const {
        return questLineProgress;
    }

    void SetDialogManager(DialogPackageManager* manager) { dialogPackageManager = manager; }
    DialogPackageManager* DialogManager() const { return dialogPackageManager; }
    // Run on the next update after quest dialogs were queued to be shown.
    const std::function<void()>& OnShowDialogCallback() const { return onShowDialogCallback; }
    void SetOnShowDialogCallback(std::function<void()> callback) {
        onShowDialogCallback = std::move(callback);
    }

    // Quests completed by the per-frame step without reward or record.
    static constexpr uint32_t FORCED_AFTER_FIRST_LEVEL_QUEST = 40000;
    static constexpr uint32_t FORCED_QUEST = 2720;

    // Auto-quest pacing; the game restores the three from its variables.
    uint64_t m_uQuestTimeGap = 600;
    std::optional<uint64_t> m_uQuestCompletionTimestamp;
    std::optional<uint64_t> m_uAutoQuestStartTime;
    uint64_t m_uTimeTillResetQuest = 86400;
    uint64_t m_uCurrentTime = 0;
    int32_t m_autoQuestCount = 0;

    // The billboard rule the for-sale signs are refreshed with: the game's camera's, none without
    // the game's building look service.
    static const BillboardDelegate& BillboardCallback(Game& game);

  private:
    static bool IsRandomQuestDid(uint32_t did);
    static bool IsAutoQuestDid(uint32_t did);
    // An auto quest completed or retired: its time, the window start at count 1, and the count
    // before it rises, each recorded "uv".
    void AutoQuestCompletionBookkeeping(Game& game);
    // Into the completed set with its guidance obliterated; nothing stamped or recorded.
    void ForceCompleteQuest(Game& game, uint32_t did);
    // The costume's unlock record through the simulation's change function.
    void RecordCostumeUnlock(Game& game, int32_t costume);
    void LoadQuestFile(const std::string& path);
    // The sets follow the record's times (the shared step of both RegisterQuest forms).
    void EnterIntoSets(const Quest& quest);
    // Whether the quest's definition names a micro event that is not active now.
    bool InInactiveMicroEvent(Game& game, uint32_t did) const;
    void ProcessStartConditions(const TriggerPtr& trigger, Game& game);
    void ProcessEndConditions(const TriggerPtr& trigger, Game& game);

    bool activated = false;
    bool showDialogs = false;
    bool isActive = false;
    DialogPackageManager* dialogPackageManager = nullptr;
    std::vector<TriggerPtr> deferredTriggers;
    QuestTable questList;
    // Moves on whenever a record is added or replaced, so a walk over a snapshot knows when to
    // look its records up again.
    uint64_t questListVersion = 0;
    DefinitionTable questDefinitionList;
    TemplateTable randomQuestTemplateList;
    DidSet activatedDids;
    DidSet completedDids;
    DidSet deactivatedCompletedDids;
    std::function<void()> onShowDialogCallback;
    tsl::ordered_map<std::string, std::pair<float, float>> questLineProgress;
    std::deque<PostponedDialogParams> postponed;
    // The micro event of each quest whose definition names one.
    std::unordered_map<uint32_t, int32_t> microEventOfQuest;
};

}  // namespace town
